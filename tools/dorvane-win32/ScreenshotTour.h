// The unattended run of `dorvane.exe --simulated --screenshots DIR` on the Win32 windows: the
// tour's sequence (scripted/ScreenshotSequence.h, the same file names as the Linux
// program's) over the program's own windows: the setup dialog, the nickname prompt, the
// main window once its tables show cards on the board, and a table window of the room's
// client; then File, Exit.
#pragma once

#include "scripted/ScreenshotSequence.h"

#include <windows.h>

#include <filesystem>
#include <string>

class PokerRoom;
class Win32DorvaneProgram;

class ScreenshotTour : private ITourDesktop {
public:
    ScreenshotTour(Win32DorvaneProgram& program, PokerRoom& room, std::filesystem::path folder);
    ~ScreenshotTour() override;
    ScreenshotTour(const ScreenshotTour&) = delete;
    ScreenshotTour& operator=(const ScreenshotTour&) = delete;

    // Every picture was written.
    bool succeeded() const { return m_sequence.succeeded(); }

private:
    static void CALLBACK onTimer(HWND window, UINT message, UINT_PTR id, DWORD time);

    // ITourDesktop
    bool setupDialogShowing() override;
    void pressStart() override;
    bool nicknamePromptShowing() override;
    void typeNickname(const std::string& nickname) override;
    void saveNickname() override;
    void switchAutoplayOnAtMansionPanels() override;
    bool capture(TourWindow window, const std::filesystem::path& file) override;
    void takeExit() override;

    bool save(HWND window, const std::filesystem::path& file);
    bool saveNoRoomSetup(const std::filesystem::path& besideFile);
    std::chrono::milliseconds prepare(TourWindow window) override;
    void picturesTaken() override;

    Win32DorvaneProgram& m_program;
    ScreenshotSequence m_sequence;
    UINT_PTR m_timer = 0;
};
