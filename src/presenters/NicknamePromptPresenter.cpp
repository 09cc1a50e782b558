#include "presenters/NicknamePromptPresenter.h"

#include "common/IniFile.h"

#include <stdexcept>

NicknamePromptPresenter::NicknamePromptPresenter(NicknameStore& nicknames, IMessageBox& messages)
    : m_nicknames(nicknames), m_messages(messages) {}

bool NicknamePromptPresenter::Save(const std::optional<std::string>& typed) {
    if (!typed) {
        m_messages.ShowMessage(kNicknameOutsideCodePage);
        return false;
    }
    try {
        m_nicknames.SaveMansionNickName(*typed);
    } catch (const IniWriteError& error) {
        m_messages.ShowMessage(error.what());
        return false;
    } catch (const std::invalid_argument& error) {
        m_messages.ShowMessage(error.what());
        return false;
    }
    return true;
}
