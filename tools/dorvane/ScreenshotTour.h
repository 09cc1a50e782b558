// `dorvane --screenshots DIR` on the Qt windows: the tour's sequence (scripted/
// ScreenshotSequence.h) over the program's widgets and the simulated desktop's table windows.
// It plays until three Mansion tables stand before the flop, on the flop and at the river,
// stops the room's time for the pictures, then exits through File, Exit.
#pragma once

#include "scripted/ScreenshotSequence.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <filesystem>

class DorvaneProgram;
class FreezableClock;
class PokerRoom;
class SimDesktopWindows;
class QWidget;

class ScreenshotTour : public QObject, private ITourDesktop {
    Q_OBJECT
public:
    ScreenshotTour(DorvaneProgram& program, PokerRoom& room, SimDesktopWindows& tableWindows,
                   FreezableClock& clock, std::filesystem::path folder);

    // Every picture was written (the program's end is the exit sequence's business).
    bool succeeded() const { return m_sequence.succeeded(); }

private:
    // ITourDesktop
    bool setupDialogShowing() override;
    void pressStart() override;
    bool nicknamePromptShowing() override;
    void typeNickname(const std::string& nickname) override;
    void saveNickname() override;
    void switchAutoplayOnAtMansionPanels() override;
    bool capture(TourWindow window, const std::filesystem::path& file) override;
    void FreezeRoom() override;
    void thawRoom() override;
    void takeExit() override;

    bool save(QWidget& window, const std::filesystem::path& file);
    bool saveSettingsPage(int page, const std::filesystem::path& file);
    bool saveTableWindow(const std::filesystem::path& file);

    DorvaneProgram& m_program;
    PokerRoom& m_room;
    SimDesktopWindows& m_tableWindows;
    FreezableClock& m_clock;
    ScreenshotSequence m_sequence;
    QTimer m_timer;
};
