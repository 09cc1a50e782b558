// The unattended run of `dorvane.exe --simulated --screenshots DIR`: walks through the
// program's windows as a user would and writes a PNG of each (the same file names as the
// Linux program's): the setup dialog, the nickname prompt, the main window once its tables
// show cards on the board, a table window of the room's client, both pages of the settings
// dialog (opened from File, Settings) and the rank chart; then takes File, Exit.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>

class PokerRoom;
class Win32DorvaneProgram;

class ScreenshotTour {
public:
    ScreenshotTour(Win32DorvaneProgram& program, PokerRoom& room, std::filesystem::path folder);
    ~ScreenshotTour();
    ScreenshotTour(const ScreenshotTour&) = delete;
    ScreenshotTour& operator=(const ScreenshotTour&) = delete;

    // Every picture was written.
    bool Succeeded() const { return m_failures == 0 && m_stage == Stage::Done; }

private:
    enum class Stage { Setup, Nickname, Tables, Settle, HandSelection, Misc, Ranks, Done };

    static void CALLBACK onTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
    void step();
    void stepOnce();
    void save(HWND window, const std::string& name);
    bool boardsShown() const;
    void pressMansionPanels();
    void next(Stage stage);

    Win32DorvaneProgram& m_program;
    PokerRoom& m_room;
    std::filesystem::path m_folder;
    UINT_PTR m_timer = 0;
    Stage m_stage = Stage::Setup;
    std::chrono::steady_clock::time_point m_stageStart;
    int m_failures = 0;
    bool m_inStep = false;
};
