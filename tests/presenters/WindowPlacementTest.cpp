// Tests of where a companion window opens beside the window whose controls it follows.
#include "presenters/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

constexpr WindowRect kScreen{0, 0, 1600, 1000};

struct PlacementCase {
    const char* name;
    WindowRect anchor;
    int width;
    int height;
    WindowCorner expected;
};

TEST(WindowPlacementTest, OpensBesideTheAnchorWithoutCoveringIt) {
    // clang-format off
    const PlacementCase cases[] = {
        {"room on the right",         {500, 260, 1020, 640}, 470, 520,  {1028, 260}},
        {"just fits on the right",    {500, 260, 1122, 640}, 470, 520,  {1130, 260}},
        {"no room right: left",       {700, 260, 1300, 640}, 470, 520,  {222, 260}},
        {"just fits on the left",     {478, 100, 1300, 400}, 470, 520,  {0, 100}},
        {"top pulled up",             {500, 700, 1020, 950}, 470, 520,  {1028, 480}},
        {"anchor above the screen",   {500, -40, 1020, 300}, 470, 520,  {1028, 0}},
        // Neither side has room: against the screen's right edge, whichever side has more.
        {"more room right",           {300, 100, 1200, 700}, 470, 520,  {1130, 100}},
        {"more room left",            {420, 100, 1300, 700}, 470, 520,  {1130, 100}},
        {"wider than the screen",     {400, 100, 1200, 700}, 1700, 520, {0, 100}},
        {"taller than the screen",    {500, 100, 1020, 600}, 470, 1200, {1028, 0}},
    };
    // clang-format on
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(PlaceBeside(c.anchor, c.width, c.height, kScreen), c.expected) << c.name;
    }
}

TEST(WindowPlacementTest, AScreenThatDoesNotStartAtTheOrigin) {
    // A second monitor left of the first.
    const WindowRect screen{-1280, 0, 0, 1024};
    EXPECT_EQ(PlaceBeside({-1000, 200, -600, 500}, 300, 400, screen), (WindowCorner{-592, 200}));
    EXPECT_EQ(PlaceBeside({-500, 200, -100, 500}, 300, 400, screen), (WindowCorner{-808, 200}));
    EXPECT_EQ(PlaceBeside({-1100, 200, -150, 500}, 300, 400, screen), (WindowCorner{-300, 200}));
}

} // namespace
