// One replayed Mansion table: a monitor without windows that is fed recorded chat pages,
// one per monitoring pass, and reports what it knows and decides after each.
#pragma once

#include "common/NumberFormat.h"
#include "common/SharedLocks.h"
#include "monitor/MansionSite.h"
#include "monitor/PlaySettings.h"
#include "platform/NullPorts.h"
#include "platform/SystemClock.h"

#include <nlohmann/json.hpp>

#include "monitor/StandaloneMonitorPorts.h"
#include "sim/RoomFolders.h"
#include <cstddef>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The common application-data folder used when none is given: the one this platform's shell
// (the simulated room's) gives for folder id 35.
inline constexpr std::string_view kReplayDefaultAppDataFolder = kCommonAppDataFolder;

struct ReplayOptions {
    // As typed, in Windows-1252; lower-cased as the nickname store keeps it.
    std::string NickName;
    // As the platform's shell gives it; a trailing backslash is added as the monitor does.
    std::string AppDataFolder{kReplayDefaultAppDataFolder};
    // The number format the status line's strength is written with.
    NumberFormat Format;
};

// What the monitor knows after a pass.
struct ReplayState {
    std::string Hand;
    std::string Phase;
    std::vector<std::string> Hole;  // card texts, "as", "th"
    std::vector<std::string> Board; // in the order dealt
    bool InHand = false;
    bool Folded = false;
    std::string Status;
    std::optional<long long> Rank;  // absent while the hand is not rated
    std::optional<double> Strength; // likewise
    std::optional<bool> Keep;       // absent while two hole cards are not known
    // Whether the action step would act at a turn of the user's before the flop on this
    // page: the hand on, its cards known; not once it is over or nothing can be read.
    bool Acts = false;
};

// Keys "hand", "phase", "hole", "board", "inHand", "folded", "status", "rank", "strength",
// "keep", "acts"; absent values are null.
nlohmann::ordered_json replayStateToJson(const ReplayState& state);

class ReplaySession {
public:
    // Does what a monitor does at its start: the image folder pattern, the nickname, the
    // rank table, a fresh hand.
    explicit ReplaySession(const ReplayOptions& options);

    // One monitoring pass over a page: the reader's cut, then the current-game cut, the
    // length gate, the game processing, the own-fold check and the status line. There are
    // no table controls, so the monitor never acts.
    ReplayState processPage(std::string_view page);

    ReplayState State() const;
    const MansionSite& Table() const { return m_table; }

private:
    StandaloneMonitorPorts m_ports;
    MansionSite m_table;
};

// The play settings from the [Settings] section of a settings file, or the settings
// dialog's defaults when no file is given. Throws std::invalid_argument when a number text
// in the file cannot be read.
PlaySettings replayPlaySettings(const std::optional<std::filesystem::path>& settingsFile,
                                const NumberFormat& format);
