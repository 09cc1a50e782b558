#include "settings/NicknameCipher.h"

NicknameCipher::NicknameCipher(std::string_view keyText) {
    unsigned sum = 0;
    for (const unsigned char c : keyText) {
        sum += c;
    }
    m_shift = static_cast<std::uint8_t>(sum % 128);
}

std::string NicknameCipher::encipher(std::string_view text) const {
    std::string out(text);
    for (auto& c : out) {
        c = static_cast<char>(static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) + m_shift));
    }
    return out;
}

std::string NicknameCipher::decipher(std::string_view text) const {
    std::string out(text);
    for (auto& c : out) {
        c = static_cast<char>(static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) - m_shift));
    }
    return out;
}
