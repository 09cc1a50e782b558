// A simulated room driven step by step on a manual clock, with its ports and its events at
// hand: the fixture of the room's tests.
#pragma once

#include "sim/ManualClock.h"
#include "sim/PokerRoom.h"
#include "sim/SimPlatform.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Play settings under which the referee rejects every hand, or keeps every hand.
inline PlaySettings rejectEverything() {
    PlaySettings settings;
    settings.MinStrength = 101;
    return settings;
}
inline PlaySettings keepEverything() {
    return PlaySettings{};
}

class RoomHarness {
public:
    // One Mansion cash table, no tournament and no CDPoker, no scripted user, every hand
    // rejected: the smallest room, changed by the caller as needed.
    static RoomOptions smallRoom(std::uint64_t seed = 11) {
        RoomOptions options;
        options.Seed = seed;
        options.CashTables = 1;
        options.TournamentTable = false;
        options.CDPokerTables = 0;
        options.ScriptedUser = false;
        options.PlaySettingsSource = [] { return rejectEverything(); };
        return options;
    }

    explicit RoomHarness(RoomOptions options = smallRoom()) {
        options.EventSink = [this](const nlohmann::json& event) { Events.push_back(event); };
        Room = std::make_unique<PokerRoom>(Clock, std::move(options));
        Platform = std::make_unique<SimPlatform>(*Room);
    }

    // Fires the room's events one by one until the condition holds or the clock would pass
    // the limit (absolute program ms); the clock then stands at the limit.
    bool stepUntil(const std::function<bool()>& condition, std::int64_t limitMs) {
        while (!condition()) {
            const auto next = Room->nextEventTime();
            if (!next || *next > limitMs) {
                Clock.set(std::max(Clock.NowMs(), limitMs));
                Room->pump();
                return condition();
            }
            Clock.set(std::max(Clock.NowMs(), *next));
            Room->pump();
        }
        return true;
    }
    bool stepFor(const std::function<bool()>& condition, std::int64_t durationMs) {
        return stepUntil(condition, Clock.NowMs() + durationMs);
    }
    void runFor(std::int64_t durationMs) {
        stepFor([] { return false; }, durationMs);
    }

    TableView Table(int id = 1) const {
        return Room->Tables().at(static_cast<std::size_t>(id - 1));
    }
    bool HeroToAct(int id = 1) const { return Table(id).HeroToAct; }

    // The button of the open turn with this text, or 0.
    WindowHandle turnButton(const std::string& text, int id = 1) const {
        for (const WindowHandle handle : Table(id).TurnControls) {
            if (Platform->Windows.ClassName(handle) == "Button" &&
                Platform->Windows.WindowText(handle) == text) {
                return handle;
            }
        }
        return kNoWindow;
    }

    // The texts of the "Button" windows under a table window.
    std::vector<std::string> buttonTexts(WindowHandle table) {
        std::vector<std::string> texts;
        for (const WindowHandle handle : Platform->Windows.descendantWindows(table)) {
            if (Platform->Windows.ClassName(handle) == "Button") {
                texts.push_back(Platform->Windows.WindowText(handle));
            }
        }
        return texts;
    }

    std::string Html(int id = 1) {
        return Platform->Browser.readBodyProperty(Table(id).Browser, "innerHTML");
    }

    std::vector<nlohmann::json> eventsNamed(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& event : Events) {
            if (event.at("event") == name) {
                out.push_back(event);
            }
        }
        return out;
    }

    ManualClock Clock{0};
    std::vector<nlohmann::json> Events;
    std::unique_ptr<PokerRoom> Room;
    std::unique_ptr<SimPlatform> Platform;
};
