// The user's nickname at the poker room, kept enciphered in the settings file's
// [NickNames] section, and the prompt that asks for it.
#pragma once

#include "common/IniFile.h"
#include "platform/Clock.h"

#include <string>
#include <string_view>

// The small non-modal "Nickname" window. All calls run on the main thread.
class INicknamePrompt {
public:
    virtual ~INicknamePrompt() = default;

    virtual bool IsShowing() const = 0;
    // Shows the prompt with this caption and label text; it does not wait for the user.
    virtual void Show(const std::string& caption, const std::string& label) = 0;
    virtual void Repaint() {}
};

// A prompt for a program without windows: it is never showing and shows nothing.
class NoNicknamePrompt : public INicknamePrompt {
public:
    bool IsShowing() const override { return false; }
    void Show(const std::string&, const std::string&) override {}
};

class NicknameStore {
public:
    // The key text of the cipher is the setting [NickNames] CipherKey, "3hwd#lun" when absent.
    explicit NicknameStore(IniFile& settingsFile);

    // The stored Mansion nickname, deciphered; when there is none, shows the prompt (unless
    // it is already showing), gives the user a moment and reads once more.
    std::string LoadMansionNickName(INicknamePrompt& prompt, IClock& clock);
    // The prompt's Save: lower-cases the text (not trimmed), enciphers and stores it.
    // Throws IniWriteError when the file cannot be written, and std::invalid_argument
    // ("The nickname cannot be stored: ...") for a byte the file cannot hold.
    void SaveMansionNickName(std::string_view typed);

private:
    std::string readStored();

    IniFile& m_file;
};
