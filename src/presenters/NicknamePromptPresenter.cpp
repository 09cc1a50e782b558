#include "presenters/NicknamePromptPresenter.h"

#include "common/IniFile.h"

#include <stdexcept>

NicknamePromptPresenter::NicknamePromptPresenter(NicknameStore& nicknames, IMessageBox& messages)
    : m_nicknames(nicknames), m_messages(messages) {}

bool NicknamePromptPresenter::save(const std::optional<std::string>& typed) {
    if (!typed) {
        m_messages.showMessage(kNicknameOutsideCodePage);
        return false;
    }
    try {
        m_nicknames.saveMansionNickName(*typed);
    } catch (const IniWriteError& error) {
        m_messages.showMessage(error.what());
        return false;
    } catch (const std::invalid_argument& error) {
        m_messages.showMessage(error.what());
        return false;
    }
    return true;
}
