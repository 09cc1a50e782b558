// The unattended user of `dorvane.exe --simulated --script` on the Win32 windows: the scripted
// user's steps (scripted/UnattendedUser.h) sent as the windows' own messages, as a person's
// clicks would be, every 100 ms.
#pragma once

#include "scripted/UnattendedUser.h"

#include <nlohmann/json.hpp>

#include <windows.h>

class IShell;
class PokerRoom;
class Win32DorvaneProgram;

class UserScript : private IScriptedDesktop {
public:
    UserScript(Win32DorvaneProgram& program, PokerRoom& room, IShell& shell);
    ~UserScript() override;
    UserScript(const UserScript&) = delete;
    UserScript& operator=(const UserScript&) = delete;

    nlohmann::json Summary() const { return m_user.Summary(); }

private:
    static void CALLBACK onTimer(HWND window, UINT message, UINT_PTR id, DWORD time);

    // IScriptedDesktop
    bool setupDialogShowing() override;
    bool setupButtonShowing(SetupControl button) override;
    void pressSetupButton(SetupControl button) override;
    bool nicknamePromptShowing() override;
    void answerNicknamePrompt(const std::string& nickname) override;
    void
    switchAutoplayOnNewPanels(const std::function<bool(const std::string& title)>& accept) override;
    void takeExit() override;

    Win32DorvaneProgram& m_program;
    UnattendedUser m_user;
    UINT_PTR m_timer = 0;
};
