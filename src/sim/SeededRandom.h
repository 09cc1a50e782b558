// The room's random streams. Every table draws from generators of its own, derived from the
// run's seed, so that one table's events do not shift another table's cards.
#pragma once

#include <cstdint>
#include <random>

using RoomRandom = std::mt19937_64;

// The independent streams of one table.
enum class RandomStream : std::uint64_t {
    Deal = 1,   // shuffles
    Bots = 2,   // bot decisions, think times, seat names, player chat
    User = 3,   // the scripted user's choices and delays
    Faults = 4, // when and where faults strike
    Room = 5,   // room-wide draws (document hangs, replacement tables); table id 0
    Client = 6, // the client's own faults (lag, hidden buttons, decoys, refused focus, ...)
    // What a real room's players and browser bring: odd names, chat floods, page markup.
    Strangers = 7,
    Clicks = 8, // the client freezing as a click comes; apart, so that clicks shift nothing else
};

// A generator for one stream of one table: the seed, the table id and the stream are mixed
// with SplitMix64, so that neighbouring seeds and ids give unrelated sequences.
RoomRandom deriveRandom(std::uint64_t seed, std::uint64_t tableId, RandomStream stream);

// A whole number in [low, high] (high below low gives low).
std::int64_t uniformInt(RoomRandom& random, std::int64_t low, std::int64_t high);
// A number in [0, 1).
double uniform01(RoomRandom& random);
// True with the given probability.
bool chance(RoomRandom& random, double probability);
