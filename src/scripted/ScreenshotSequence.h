// The screenshot tour of `--screenshots DIR`, the same in both programs: which window is
// pictured when, under which file name, how long each stage may take, and what counts as a
// failed tour. The front end only presses its windows and writes the pictures.
#pragma once

#include "scripted/UnattendedUser.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class PokerRoom;

// The windows the tour pictures; each picture is named after the window's class.
enum class TourWindow {
    SetupDialog,           // SelectPokersiteForm
    NicknamePrompt,        // NickNameForm
    MainWindow,            // MainWindow
    TableWindow,           // SimTableWindow: a table of the room's client
    SettingsHandSelection, // SettingsForm-HandSelection
    SettingsMisc,          // SettingsForm-Misc
    RankChart,             // HandRanks
    KeepChart,             // KeepChart: the hands the settings keep
    Session,               // Session: the session's figures and decisions
};

// The picture's file name, without the folder.
std::string tourFileName(TourWindow window);

// The front end's side of the tour.
class ITourDesktop {
public:
    virtual ~ITourDesktop() = default;
    virtual bool setupDialogShowing() = 0;
    virtual void pressStart() = 0;
    virtual bool nicknamePromptShowing() = 0;
    // Types the nickname into the prompt, without saving yet (the picture shows it typed).
    virtual void typeNickname(const std::string& nickname) = 0;
    virtual void saveNickname() = 0;
    // Switches autoplay on at every panel of a Mansion table (any but the watch-only room's
    // "none") that is not on yet.
    virtual void switchAutoplayOnAtMansionPanels() = 0;
    // Writes a picture of the window (shown for the picture if it is not) into the file;
    // false, after saying why on the error stream, when it could not.
    virtual bool capture(TourWindow window, const std::filesystem::path& file) = 0;
    // Opens the window for its picture (or chooses its page) and says how long it needs to
    // paint before Capture; the program's events run meanwhile. Nothing to do by default.
    virtual std::chrono::milliseconds prepare(TourWindow /*window*/) {
        return std::chrono::milliseconds::zero();
    }
    // After the last picture: the windows opened for them may close.
    virtual void picturesTaken() {}
    // The room's time stands still for the pictures of the tables, and goes on after.
    virtual void FreezeRoom() {}
    virtual void thawRoom() {}
    // File, Exit.
    virtual void takeExit() = 0;
};

// What the tables must show before the pictures of the main window, and what is pictured
// then, for each program.
struct TourPlan {
    // Whether the room shows what the pictures are to show.
    std::function<bool(const PokerRoom& room)> TablesReady;
    // Said on the error stream when the tables did not get there in time (the tour goes on).
    std::string TablesLate;
    // How long the monitors get to draw once the tables are ready.
    std::chrono::milliseconds SettleTime{0};
    // Whether the room's time stands still from ready until the last picture.
    bool FreezeRoom = false;
    // The pictures once settled, in order.
    std::vector<TourWindow> Pictures;
};

// Three Mansion tables at once: one before the flop with the user in the hand, one on the
// flop and one at the river (dorvane: every window of the room can be pictured).
bool threeStreetsShowing(const PokerRoom& room);
// A Mansion table on the flop or later with the user dealt in (dorvane.exe: the client's
// first table window is pictured).
bool aFlopShowing(const PokerRoom& room);

// The room's table ids, the best to picture first: a table where the user is to act, then
// one where they hold cards, then the rest, each group in the room's order.
std::vector<int> tablesBestPicturedFirst(const PokerRoom& room);

class ScreenshotSequence {
public:
    // How often the front end calls Step.
    static constexpr int kStepMs = 50;

    // Creates the folder. errors: where the tour says what went wrong.
    ScreenshotSequence(ITourDesktop& desktop, const PokerRoom& room, std::filesystem::path folder,
                       TourPlan plan, std::ostream& errors);

    void Step();
    // Every picture was written and File, Exit taken (the program's end is the exit
    // sequence's business).
    bool succeeded() const { return m_failures == 0 && m_stage == Stage::Done; }

private:
    enum class Stage { Setup, Nickname, Tables, Settle, Pictures, Done };

    void stepOnce();
    void next(Stage stage);
    void capture(TourWindow window);

    ITourDesktop& m_desktop;
    const PokerRoom& m_room;
    const std::filesystem::path m_folder;
    const TourPlan m_plan;
    std::ostream& m_errors;
    Stage m_stage = Stage::Setup;
    std::chrono::steady_clock::time_point m_stageStart;
    int m_failures = 0;
    bool m_inStep = false;
    std::size_t m_picture = 0; // the next of the plan's pictures
    bool m_prepared = false;   // whether it has been prepared
    std::chrono::milliseconds m_paintTime{0};
};
