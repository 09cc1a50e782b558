/*
 * Walks the running program through a fixed row of stages, from the setup dialog over the nickname
 * prompt and the tables to the pictures and the exit, and has each window pictured into the
 * folder. Step() has to be called again and again: a call either finds that its stage must wait
 * and returns, or does the work and moves on through next(), which restarts the stage's clock.
 * Failed pictures are counted and the tour goes on.
 */
#include "scripted/ScreenshotSequence.h"

#include "sim/PokerRoom.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

// How long the room may take to get its tables ready, and how long the nickname prompt may
// take to appear.
constexpr std::chrono::seconds kTablesLimit{150};
constexpr std::chrono::seconds kStageLimit{30};

// The seat is checked before the cast, which would turn a negative one into a huge index.
bool heroInHand(const TableView& view) {
    return view.HeroDealt && view.HeroSeat >= 0 &&
           !view.seats[static_cast<std::size_t>(view.HeroSeat)].Folded;
}

} // namespace

std::string tourFileName(TourWindow window) {
    switch (window) {
    case TourWindow::SetupDialog:
        return "SelectPokersiteForm.png";
    case TourWindow::NicknamePrompt:
        return "NickNameForm.png";
    case TourWindow::MainWindow:
        return "MainWindow.png";
    case TourWindow::TableWindow:
        return "SimTableWindow.png";
    case TourWindow::SettingsHandSelection:
        return "SettingsForm-HandSelection.png";
    case TourWindow::SettingsMisc:
        return "SettingsForm-Misc.png";
    case TourWindow::RankChart:
        return "HandRanks.png";
    case TourWindow::KeepChart:
        return "KeepChart.png";
    case TourWindow::Session:
        return "Session.png";
    }
    return "window.png";
}

// A table has one current street, so this takes three open Mansion tables with a running hand;
// with two it stays false. Only the pre-flop table must have the hero still in the hand.
bool threeStreetsShowing(const PokerRoom& room) {
    bool preFlop = false;
    bool flop = false;
    bool river = false;
    for (const TableView& view : room.Tables()) {
        if (!view.Open || view.Site != TableSite::Mansion || !view.HandRunning) {
            continue;
        }
        preFlop = preFlop || (view.CurrentStreet == Street::PreFlop && heroInHand(view));
        flop = flop || (view.CurrentStreet == Street::Flop && view.Board.size() == 3);
        river = river || (view.CurrentStreet == Street::River && view.Board.size() == 5);
    }
    return preFlop && flop && river;
}

bool aFlopShowing(const PokerRoom& room) {
    for (const TableView& view : room.Tables()) {
        // Three cards or more, so the turn and the river count as well, and so does a hand the
        // hero has folded.
        if (view.Open && view.Site == TableSite::Mansion && view.HandRunning && view.HeroDealt &&
            view.Board.size() >= 3) {
            return true;
        }
    }
    return false;
}

std::vector<int> tablesBestPicturedFirst(const PokerRoom& room) {
    std::vector<std::pair<int, int>> scored; // score, id
    for (const TableView& view : room.Tables()) {
        scored.emplace_back(view.HeroToAct ? 2 : heroInHand(view) ? 1 : 0, view.Id);
    }
    // Stable, so tables of equal score keep the room's order: scores 0, 2, 1, 1 for the ids 1 to 4
    // give 2, 3, 4, 1.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> ids;
    for (const auto& [score, id] : scored) {
        ids.push_back(id);
    }
    return ids;
}

ScreenshotSequence::ScreenshotSequence(ITourDesktop& desktop, const PokerRoom& room,
                                       std::filesystem::path folder, TourPlan plan,
                                       std::ostream& errors)
    : m_desktop(desktop), m_room(room), m_folder(std::move(folder)), m_plan(std::move(plan)),
      m_errors(errors), m_stageStart(std::chrono::steady_clock::now()) {
    // The parameter has been moved from by now, so the member names the path.
    std::filesystem::create_directories(m_folder);
}

void ScreenshotSequence::Step() {
    // Taking a picture may pump messages, the step's timer among them: one step at a time.
    if (m_inStep) {
        // A dropped call loses nothing: the stage is kept in the members, and the next call takes
        // it up.
        return;
    }
    m_inStep = true;
    stepOnce();
    m_inStep = false;
}

// Also called with the stage it is already in, to restart the clock.
void ScreenshotSequence::next(Stage stage) {
    m_stage = stage;
    m_stageStart = std::chrono::steady_clock::now();
}

void ScreenshotSequence::capture(TourWindow window) {
    if (!m_desktop.capture(window, m_folder / tourFileName(window))) {
        ++m_failures;
    }
}

void ScreenshotSequence::stepOnce() {
    const auto inStage = std::chrono::steady_clock::now() - m_stageStart;
    switch (m_stage) {
    case Stage::Setup:
        if (!m_desktop.setupDialogShowing()) {
            return;
        }
        capture(TourWindow::SetupDialog);
        m_desktop.pressStart();
        next(Stage::Nickname);
        return;
    case Stage::Nickname:
        if (!m_desktop.nicknamePromptShowing()) {
            // After the limit the tour goes on without this picture, which counts as a failure.
            if (inStage > kStageLimit) {
                m_errors << "dorvane: the nickname prompt did not appear\n";
                ++m_failures;
                next(Stage::Tables);
            }
            return;
        }
        m_desktop.typeNickname(UnattendedUser::kNickname);
        capture(TourWindow::NicknamePrompt);
        m_desktop.saveNickname();
        next(Stage::Tables);
        return;
    case Stage::Tables: {
        m_desktop.switchAutoplayOnAtMansionPanels();
        const bool late = inStage > kTablesLimit;
        if (late || m_plan.TablesReady(m_room)) {
            if (late) {
                m_errors << m_plan.TablesLate << '\n';
            }
            if (m_plan.FreezeRoom) {
                // Stopped in the same step as the check, before the room can play on.
                m_desktop.FreezeRoom();
            }
            next(Stage::Settle);
        }
        return;
    }
    case Stage::Settle:
        if (inStage < m_plan.SettleTime) {
            return;
        }
        m_picture = 0;
        next(Stage::Pictures);
        [[fallthrough]];
    case Stage::Pictures:
        // Each window is prepared (opened, its page chosen), then pictured once it has had
        // the time to paint that its preparation asked for, the program's events running
        // in between.
        if (m_picture < m_plan.Pictures.size()) {
            const TourWindow window = m_plan.Pictures[m_picture];
            if (!m_prepared) {
                m_paintTime = m_desktop.prepare(window);
                m_prepared = true;
                // The clock starts after prepare(), so the time that took does not count as
                // painting time. With 300 ms the steps return until they have passed; with zero
                // the picture is taken in this same step.
                next(Stage::Pictures);
                if (m_paintTime > std::chrono::milliseconds::zero()) {
                    return;
                }
            } else if (std::chrono::steady_clock::now() - m_stageStart < m_paintTime) {
                return;
            }
            capture(window);
            m_prepared = false;
            ++m_picture;
            return;
        }
        m_desktop.picturesTaken();
        // A monitor alerting the user waits for the room, which must move again to let it go.
        if (m_plan.FreezeRoom) {
            m_desktop.thawRoom();
        }
        // Done is set before the exit is taken, so a step that still comes does nothing and the
        // exit is not taken twice.
        next(Stage::Done);
        m_desktop.takeExit();
        return;
    case Stage::Done:
        return;
    }
}
