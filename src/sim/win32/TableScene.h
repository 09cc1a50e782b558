// What a table window of the simulated client draws on its felt: the seats, the board, the pot,
// the user's cards and the chat's last lines. The room gives it over the pipe as plain texts
// and numbers, read from the table as it stands.
#pragma once

#include "platform/WindowSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PokerRoom;

struct SceneSeat {
    std::string Name;
    std::int64_t Stack = 0;
    std::int64_t Bet = 0; // this street's
    bool Dealt = false;
    bool Folded = false;
    bool SittingOut = false;

    bool operator==(const SceneSeat&) const = default;
};

struct TableScene {
    std::string Board;     // card texts, a blank between ("7d 7c 2s"), empty before the flop
    std::string HeroCards; // the user's two cards, "as kh", empty until dealt
    std::int64_t Pot = 0;
    int Button = -1;
    int ToAct = -1;
    int HeroSeat = -1;
    std::vector<SceneSeat> seats;
    std::string Chat; // the chat's last lines as the user reads them, one per line

    bool operator==(const TableScene&) const = default;
};

// The scene of the room's table whose window this is; none for any other window.
std::optional<TableScene> sceneOfTable(PokerRoom& room, WindowHandle tableWindow);

// The pipe's form of a scene, and back (none for a list that is not one).
std::vector<std::string> encodeTableScene(const TableScene& scene);
std::optional<TableScene> decodeTableScene(const std::vector<std::string>& parts);

// A chat page's HTML as plain lines: a suit picture becomes its suit letter after the rank
// ("A" and suit_spade: "As"), a line break or paragraph ends a line, other tags go, the
// usual entities are read.
std::string chatPlainText(std::string_view html);
