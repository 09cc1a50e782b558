// The nickname prompt's Save, the same for every front end: the typed nickname is stored,
// or the reason it cannot be is shown and the prompt stays open.
#pragma once

#include "platform/MessageBox.h"
#include "settings/NicknameStore.h"

#include <optional>
#include <string>

class NicknamePromptPresenter {
public:
    NicknamePromptPresenter(NicknameStore& nicknames, IMessageBox& messages);

    // typed: the edit's text in Windows-1252, nothing when it holds a character that code
    // page has no place for. True when the nickname was stored (the prompt closes); false
    // after a message saying why not (the prompt stays open, the typed text kept).
    bool save(const std::optional<std::string>& typed);

private:
    NicknameStore& m_nicknames;
    IMessageBox& m_messages;
};

inline constexpr const char* kNicknameOutsideCodePage = "The nickname cannot be stored: it holds "
                                                        "a character outside the Windows-1252 "
                                                        "code page.";
