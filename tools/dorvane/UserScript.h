// The unattended user of `dorvane --script` on the Qt windows: the scripted user's steps
// (scripted/UnattendedUser.h) pressed on the program's own widgets, every 100 ms.
#pragma once

#include "scripted/UnattendedUser.h"

#include <nlohmann/json.hpp>

#include <QObject>
#include <QTimer>

class DorvaneProgram;
class IShell;
class PokerRoom;

class UserScript : public QObject, private IScriptedDesktop {
    Q_OBJECT
public:
    UserScript(DorvaneProgram& program, PokerRoom& room, IShell& shell);

    nlohmann::json Summary() const { return m_user.Summary(); }

private:
    // IScriptedDesktop
    bool setupDialogShowing() override;
    bool setupButtonShowing(SetupControl button) override;
    void pressSetupButton(SetupControl button) override;
    bool nicknamePromptShowing() override;
    void answerNicknamePrompt(const std::string& nickname) override;
    void
    switchAutoplayOnNewPanels(const std::function<bool(const std::string& title)>& accept) override;
    void takeExit() override;

    DorvaneProgram& m_program;
    UnattendedUser m_user;
    QTimer m_timer;
};
