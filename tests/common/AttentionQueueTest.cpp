// The line of kept tables waiting for the user: oldest turn first behind the table in front,
// which keeps its place; the next comes to the front when the front one leaves.
#include "common/AttentionQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Step {
    enum Kind { Join, Leave, Next } What;
    WindowHandle Table;
    std::int64_t OpenedAtMs; // Join: when the turn opened
    std::int64_t NowMs;
    // Join: tables ahead; Leave: the table that came to the front (0: none); Next: the table
    // now in front (0: none).
    std::int64_t Result;
};

struct Case {
    const char* Name;
    std::vector<Step> Steps;
    std::vector<WindowHandle> Line; // afterwards, the front first
};

TEST(AttentionQueueTest, TablesQueueOldestTurnFirstAndTheNextComesToTheFront) {
    using S = Step;
    const std::vector<Case> cases = {
        {"one table", {{S::Join, 1, 100, 150, 0}}, {1}},
        {"in the order the turns opened",
         {{S::Join, 1, 100, 150, 0}, {S::Join, 2, 200, 250, 1}, {S::Join, 3, 300, 350, 2}},
         {1, 2, 3}},
        {"a late pass still queues by its turn",
         {{S::Join, 1, 100, 150, 0}, {S::Join, 3, 300, 350, 1}, {S::Join, 2, 200, 400, 1}},
         {1, 2, 3}},
        {"the front keeps its place before an older turn",
         {{S::Join, 2, 200, 250, 0}, {S::Join, 1, 100, 300, 1}},
         {2, 1}},
        {"equal turns keep the order they joined in",
         {{S::Join, 1, 100, 150, 0}, {S::Join, 3, 200, 250, 1}, {S::Join, 2, 200, 260, 2}},
         {1, 3, 2}},
        {"the front leaves: the oldest behind it comes forward",
         {{S::Join, 1, 100, 150, 0},
          {S::Join, 2, 200, 250, 1},
          {S::Join, 3, 300, 350, 2},
          {S::Leave, 1, 0, 900, 2}},
         {2, 3}},
        {"one behind leaves: the front stays and nothing comes forward",
         {{S::Join, 1, 100, 150, 0}, {S::Join, 2, 200, 250, 1}, {S::Leave, 2, 0, 900, 0}},
         {1}},
        {"the last leaves", {{S::Join, 1, 100, 150, 0}, {S::Leave, 1, 0, 900, 0}}, {}},
        {"a table not in line leaves", {{S::Join, 1, 100, 150, 0}, {S::Leave, 7, 0, 900, 0}}, {1}},
        {"joining twice keeps the place",
         {{S::Join, 1, 100, 150, 0}, {S::Join, 2, 200, 250, 1}, {S::Join, 1, 500, 550, 0}},
         {1, 2}},
        {"the user asks for the next: the front goes to the back",
         {{S::Join, 1, 100, 150, 0},
          {S::Join, 2, 200, 250, 1},
          {S::Join, 3, 300, 350, 2},
          {S::Next, 0, 0, 400, 2},
          {S::Next, 0, 0, 500, 3}},
         {3, 1, 2}},
        {"the next of a table alone is that table",
         {{S::Join, 1, 100, 150, 0}, {S::Next, 0, 0, 400, 1}},
         {1}},
        {"the next of an empty line is none", {{S::Next, 0, 0, 400, 0}}, {}},
        {"the table sent back leaves: nothing comes forward",
         {{S::Join, 1, 100, 150, 0},
          {S::Join, 2, 200, 250, 1},
          {S::Next, 0, 0, 400, 2},
          {S::Leave, 1, 0, 900, 0}},
         {2}},
        {"a table joining an empty line after others left comes to the front",
         {{S::Join, 1, 100, 150, 0}, {S::Leave, 1, 0, 300, 0}, {S::Join, 2, 50, 400, 0}},
         {2}},
    };
    for (const Case& c : cases) {
        AttentionQueue line;
        for (const Step& step : c.Steps) {
            if (step.What == Step::Join) {
                EXPECT_EQ(
                    static_cast<std::int64_t>(line.Join(step.Table, step.OpenedAtMs, step.NowMs)),
                    step.Result)
                    << c.Name << ": join " << step.Table;
            } else if (step.What == Step::Next) {
                EXPECT_EQ(line.nextToFront(step.NowMs), step.Result) << c.Name << ": next";
            } else {
                EXPECT_EQ(line.Leave(step.Table, step.NowMs), step.Result)
                    << c.Name << ": leave " << step.Table;
            }
        }
        EXPECT_EQ(line.Line(), c.Line) << c.Name;
        EXPECT_EQ(line.Waiting(), c.Line.size()) << c.Name;
    }
}

// The time a table came to the front: when it joined an empty line, or when the one before it
// left; none while it waits behind another.
TEST(AttentionQueueTest, TellsWhenEachTableCameToTheFront) {
    AttentionQueue line;
    line.Join(1, 100, 150);
    line.Join(2, 200, 250);
    line.Join(3, 300, 350);
    EXPECT_EQ(line.inFrontSince(1), std::optional<std::int64_t>(150));
    EXPECT_EQ(line.inFrontSince(2), std::nullopt);
    EXPECT_EQ(line.inFrontSince(3), std::nullopt);
    EXPECT_EQ(line.inFrontSince(9), std::nullopt);

    line.Leave(1, 900);
    EXPECT_EQ(line.inFrontSince(1), std::nullopt);
    EXPECT_EQ(line.inFrontSince(2), std::optional<std::int64_t>(900));
    line.Leave(3, 950); // left while waiting behind: the front is untouched
    EXPECT_EQ(line.inFrontSince(2), std::optional<std::int64_t>(900));
    line.Leave(2, 1000);
    EXPECT_EQ(line.Waiting(), 0u);
}

// The table the user sent to the back is no longer in front (its monitor stops raising it);
// the one that came forward is in front from the moment the user asked.
TEST(AttentionQueueTest, TheNextTableTheUserAskedForIsInFrontFromTheAsking) {
    AttentionQueue line;
    line.Join(1, 100, 150);
    line.Join(2, 200, 250);
    EXPECT_EQ(line.nextToFront(700), 2);
    EXPECT_EQ(line.inFrontSince(1), std::nullopt);
    EXPECT_EQ(line.inFrontSince(2), std::optional<std::int64_t>(700));
    EXPECT_EQ(line.nextToFront(800), 1);
    EXPECT_EQ(line.inFrontSince(1), std::optional<std::int64_t>(800));
    EXPECT_EQ(line.inFrontSince(2), std::nullopt);
}

} // namespace
