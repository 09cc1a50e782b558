// Seed derivation and small draws for the simulated room.
#include "sim/SeededRandom.h"

namespace {

// Advances the caller's state as well as returning a mixed value, so repeated calls on one state
// give a sequence.
std::uint64_t splitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// Each input is folded in after a full mixing round. Changing a constant or the order gives every
// seed a different run.
RoomRandom deriveRandom(std::uint64_t seed, std::uint64_t tableId, RandomStream stream) {
    std::uint64_t state = seed;
    std::uint64_t mixed = splitMix64(state);
    state = mixed ^ (tableId * 0xD1B54A32D192ED03ull);
    mixed = splitMix64(state);
    state = mixed ^ (static_cast<std::uint64_t>(stream) * 0x8CB92BA72F3D8DD7ull);
    return RoomRandom(splitMix64(state));
}

std::int64_t uniformInt(RoomRandom& random, std::int64_t low, std::int64_t high) {
    // Equal bounds return without drawing, so the generator does not advance; reversed bounds
    // would break the distribution's precondition.
    if (high <= low) {
        return low;
    }
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
}

double uniform01(RoomRandom& random) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

bool chance(RoomRandom& random, double probability) {
    // A probability of 0 uses no draw, so a switched-off event leaves the stream's later values as
    // they were.
    if (probability <= 0) {
        return false;
    }
    return uniform01(random) < probability;
}
