// Evaluator throughput: five- and seven-card evaluations per second on one core, over a fixed
// set of random hands so that branch prediction cannot learn a single hand.
#include "cards/Deck.h"
#include "cards/HandEvaluator.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Power of two so the index wraps with a mask; large enough to defeat the branch predictor,
// small enough (7 x 4 x 4096 bytes) to stay in L2.
constexpr std::size_t kHandCount = 4096;

template <typename Record> std::vector<Record> randomHands(std::uint32_t seed) {
    const CardDeck deck;
    std::mt19937 rng(seed);
    std::vector<Record> hands(kHandCount);
    for (auto& hand : hands) {
        std::array<Card, 52> all{};
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = deck.slot(i);
        }
        for (std::size_t i = 0; i < hand.Cards.size(); ++i) {
            std::swap(all[i], all[i + rng() % (all.size() - i)]);
            hand.Cards[i] = all[i];
        }
    }
    return hands;
}

void BM_Evaluate5Cards(benchmark::State& state) {
    auto hands = randomHands<R5CardHand>(12345u);
    std::size_t i = 0;
    for (auto _ : state) {
        R5CardHand& hand = hands[i++ & (kHandCount - 1)];
        a5CardEvaluate(hand);
        benchmark::DoNotOptimize(hand.Value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Evaluate5Cards);

void BM_Evaluate7Cards(benchmark::State& state) {
    auto hands = randomHands<R7CardHand>(67890u);
    std::size_t i = 0;
    for (auto _ : state) {
        R7CardHand& hand = hands[i++ & (kHandCount - 1)];
        a7CardEvaluate(hand);
        benchmark::DoNotOptimize(hand.Value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Evaluate7Cards);

} // namespace
