// The phases of a hand, in the order a hand goes through them: a later phase compares
// greater.
#pragma once

#include <string_view>

enum class HandPhase { None, PreFlop, Flop, Turn, River };

// The phase's word as traces, replays and the panel's records show it ("" for None).
constexpr std::string_view phaseName(HandPhase phase) {
    switch (phase) {
    case HandPhase::PreFlop:
        return "PreFlop";
    case HandPhase::Flop:
        return "Flop";
    case HandPhase::Turn:
        return "Turn";
    case HandPhase::River:
        return "River";
    case HandPhase::None:
        break;
    }
    return "";
}
