// The unattended user of `dorvane.exe --simulated --script`: presses Start in the setup
// dialog, answers the nickname prompt, switches autoplay on at every Mansion panel as it
// appears, and once every table has dealt its hands takes File, Exit. Everything goes
// through the windows' own messages, as a person's clicks would. The room's scripted user
// plays the hands Dorvane leaves to the user.
#pragma once

#include <nlohmann/json.hpp>

#include <windows.h>

#include <chrono>
#include <set>
#include <string>

class PokerRoom;
class Win32DorvaneProgram;

class UserScript {
public:
    UserScript(Win32DorvaneProgram& program, PokerRoom& room);
    ~UserScript();
    UserScript(const UserScript&) = delete;
    UserScript& operator=(const UserScript&) = delete;

    // The referee's counts and the monitors' starts and ends, in dorvane-sim's shape.
    nlohmann::json Summary() const;

private:
    static void CALLBACK onTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
    void step();
    void setupDialogStep();
    void answerNicknamePrompt();
    void pressNewPanels();

    Win32DorvaneProgram& m_program;
    PokerRoom& m_room;
    UINT_PTR m_timer = 0;
    bool m_exitTaken = false;
    std::set<std::string> m_mansionTitles;
    int m_monitorsStarted = 0;
    int m_monitorsEnded = 0;
    std::chrono::steady_clock::time_point m_wallStart;
    double m_cpuStart = 0;
};
