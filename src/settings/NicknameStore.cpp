#include "settings/NicknameStore.h"

#include "common/AnsiText.h"
#include "settings/NicknameCipher.h"

#include <stdexcept>

namespace {
constexpr std::string_view kSection = "NickNames";
constexpr std::string_view kMansionKey = "Mansion";
constexpr std::string_view kCipherKeySetting = "CipherKey";

NicknameCipher cipherOf(const IniFile& file) {
    return NicknameCipher(file.readString(kSection, kCipherKeySetting, kDefaultNicknameKey));
}

bool isBlankOrQuote(char c) {
    return c == ' ' || c == '\t' || c == '"';
}

// Profile strings lose surrounding blanks and one pair of surrounding quotes on reading, and
// an enciphered nickname may begin or end with such bytes (a trailing "8" enciphers to a
// blank): such a value is written inside quotes so that it reads back whole.
std::string quoteForProfile(std::string value) {
    if (!value.empty() && (isBlankOrQuote(value.front()) || isBlankOrQuote(value.back()))) {
        return '"' + value + '"';
    }
    return value;
}

std::string unquoteProfile(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}
} // namespace

NicknameStore::NicknameStore(IniFile& settingsFile) : m_file(settingsFile) {}

std::string NicknameStore::storedMansionNickName() {
    return cipherOf(m_file).decipher(unquoteProfile(m_file.readString(kSection, kMansionKey, "")));
}

std::string NicknameStore::loadMansionNickName(INicknamePrompt& prompt, IClock& clock) {
    auto nickname = storedMansionNickName();
    if (nickname.empty()) {
        if (!prompt.isShowing()) {
            prompt.Show("Mansion Poker", "Enter your Mansion Poker Nickname");
        }
        clock.sleepMs(20);
        prompt.Repaint();
        clock.sleepMs(20);
        nickname = storedMansionNickName();
    }
    return nickname;
}

void NicknameStore::saveMansionNickName(std::string_view typed) {
    const auto enciphered = cipherOf(m_file).encipher(lowerCaseAnsi(typed));
    if (enciphered.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        throw std::invalid_argument("The nickname cannot be stored: it holds a character that "
                                    "the settings file cannot keep.");
    }
    m_file.writeString(kSection, kMansionKey, quoteForProfile(enciphered));
}

void NicknameStore::clearMansionNickName() {
    m_file.writeString(kSection, kMansionKey, "");
}
