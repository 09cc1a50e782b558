// The user's nickname at the poker room, kept enciphered in the settings file's
// [NickNames] section, and the prompt that asks for it.
#pragma once

#include "common/IniFile.h"
#include "platform/Clock.h"
#include "platform/NicknamePrompt.h"

#include <string>
#include <string_view>

class NicknameStore {
public:
    // The key text of the cipher is the setting [NickNames] CipherKey, "3hwd#lun" when absent.
    explicit NicknameStore(IniFile& settingsFile);

    // The stored Mansion nickname, deciphered; when there is none, shows the prompt (unless
    // it is already showing), gives the user a moment and reads once more.
    std::string loadMansionNickName(INicknamePrompt& prompt, IClock& clock);
    // The stored Mansion nickname, deciphered; empty when there is none. Never asks.
    std::string storedMansionNickName();
    // The prompt's Save: lower-cases the text (Windows-1252, as the room's pages have it;
    // typed or command-line UTF-8 is converted before, see utf8ToAnsi), not trimmed,
    // enciphers and stores it.
    // Throws IniWriteError when the file cannot be written, and std::invalid_argument
    // ("The nickname cannot be stored: ...") for a byte the file cannot hold.
    void saveMansionNickName(std::string_view typed);
    // Forgets the stored nickname (an empty entry), so that the next Mansion table asks again.
    // Throws IniWriteError when the file cannot be written.
    void clearMansionNickName();

private:
    IniFile& m_file;
};
