// `dorvane --screenshots DIR`: opens the program on the simulated desktop, plays until three
// Mansion tables stand before the flop, on the flop and at the river, stops the room's time
// for the picture, and writes a PNG of every window (named after its class), then exits
// through File, Exit.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <filesystem>

class DorvaneProgram;
class FreezableClock;
class PokerRoom;
class SimDesktopWindows;
class QWidget;

class ScreenshotTour : public QObject {
    Q_OBJECT
public:
    ScreenshotTour(DorvaneProgram& program, PokerRoom& room, SimDesktopWindows& tableWindows,
                   FreezableClock& clock, std::filesystem::path folder);

    // Every picture was written (the program's end is the exit sequence's business).
    bool Succeeded() const { return m_failures == 0 && m_stage == Stage::Exit; }

private:
    enum class Stage { Setup, Nickname, Tables, Settle, Windows, Exit };

    void step();
    bool tablesStandApart() const;
    void pressMansionPanels();
    void save(QWidget& window, const QString& name);

    DorvaneProgram& m_program;
    PokerRoom& m_room;
    SimDesktopWindows& m_tableWindows;
    FreezableClock& m_clock;
    std::filesystem::path m_folder;
    QTimer m_timer;
    Stage m_stage = Stage::Setup;
    std::chrono::steady_clock::time_point m_stageStart;
    int m_failures = 0;
};
