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
        EXPECT_EQ(placeBeside(c.anchor, c.width, c.height, kScreen), c.expected) << c.name;
    }
}

TEST(WindowPlacementTest, AScreenThatDoesNotStartAtTheOrigin) {
    // A second monitor left of the first.
    const WindowRect screen{-1280, 0, 0, 1024};
    EXPECT_EQ(placeBeside({-1000, 200, -600, 500}, 300, 400, screen), (WindowCorner{-592, 200}));
    EXPECT_EQ(placeBeside({-500, 200, -100, 500}, 300, 400, screen), (WindowCorner{-808, 200}));
    EXPECT_EQ(placeBeside({-1100, 200, -150, 500}, 300, 400, screen), (WindowCorner{-300, 200}));
}

} // namespace

namespace {

struct ClearCase {
    const char* name;
    WindowRect anchor;
    std::vector<WindowRect> keepClear;
    WindowCorner expected;
};

TEST(WindowPlacementTest, KeepsClearOfTheMainWindowAndOfAChartAlreadyOpen) {
    // A settings dialog of 515 x 341, charts of 200 x 450, a main window of 150 x 120.
    const WindowRect dialog{500, 200, 1015, 541};
    const WindowRect mainWindow{1030, 200, 1180, 320};
    const WindowRect rankChart{1023, 200, 1223, 650};
    // clang-format off
    const ClearCase cases[] = {
        {"nothing to keep clear",       dialog, {},                      {1023, 200}},
        // Something on the right: the left side first.
        {"main window on the right",    dialog, {mainWindow},            {292, 200}},
        {"rank chart open on the right", dialog, {rankChart},            {292, 200}},
        {"both on the right",           dialog, {mainWindow, rankChart}, {292, 200}},
        // No room on the left either: right of the window in the way.
        {"dialog at the left edge",     {100, 200, 615, 541},
                                        {{623, 200, 773, 320}},           {781, 200}},
        {"past the chart and the main window", {100, 200, 615, 541},
                                        {{623, 200, 823, 650}, {831, 200, 981, 320}},
                                                                          {989, 200}},
        // No room right of them: left of the dialog.
        {"right side full",             {500, 200, 1015, 541},
                                        {{1023, 200, 1500, 900}},        {292, 200}},
        // The main window left of the dialog, the right side full: left of the main window.
        {"left of the main window",     {600, 200, 1115, 541},
                                        {{1123, 200, 1600, 900}, {380, 100, 530, 260}},
                                                                          {172, 200}},
        // No room on either side of anything: under the dialog, else over it.
        {"under the dialog",            {100, 200, 1500, 541},
                                        {{0, 0, 100, 1000}},              {100, 549}},
        {"over the dialog",             {100, 500, 1500, 841},
                                        {{0, 0, 100, 1000}},              {100, 42}},
        // No clear place anywhere: where the plain rule puts it when that covers none of
        // the windows to keep clear...
        {"no room at all",              {100, 100, 1500, 900},
                                        {{0, 0, 100, 1000}},              {1400, 100}},
        // ...else where the least of them is covered: over the dialog's right part.
        {"covering the least",          {100, 100, 1300, 900},
                                        {{1308, 0, 1600, 1000}, {0, 0, 100, 1000}},
                                                                          {1100, 100}},
    };
    // clang-format on
    for (const ClearCase& c : cases) {
        EXPECT_EQ(placeClear(c.anchor, 200, 450, kScreen, c.keepClear), c.expected) << c.name;
    }
}

TEST(WindowPlacementTest, WithNothingToKeepClearItIsThePlainRule) {
    const WindowRect anchors[] = {
        {500, 260, 1020, 640}, {700, 260, 1300, 640}, {300, 100, 1200, 700}, {500, 700, 1020, 950}};
    for (const WindowRect& anchor : anchors) {
        EXPECT_EQ(placeClear(anchor, 470, 520, kScreen, {}),
                  placeBeside(anchor, 470, 520, kScreen));
    }
}

} // namespace

namespace {

struct SnapCase {
    const char* name;
    WindowRect frame;
    WindowCorner expected;
};

TEST(WindowPlacementTest, AMovedWindowSnapsToTheEdgesItComesNear) {
    // A main window of 156 x 132 on a work area that leaves a task bar at the bottom.
    const WindowRect workArea{0, 0, 1600, 960};
    // clang-format off
    const SnapCase cases[] = {
        {"far from every edge",   {226, 192, 382, 324},   {226, 192}},
        {"near the left",         {7, 192, 163, 324},     {0, 192}},
        {"just past the left",    {-10, 192, 146, 324},   {0, 192}},
        {"one pixel too far",     {11, 192, 167, 324},    {11, 192}},
        {"near the right",        {1440, 192, 1596, 324}, {1444, 192}},
        {"near the top",          {226, 9, 382, 141},     {226, 0}},
        {"near the task bar",     {226, 820, 382, 952},   {226, 828}},
        {"into a corner",         {1450, 835, 1606, 967}, {1444, 828}},
    };
    // clang-format on
    for (const SnapCase& c : cases) {
        EXPECT_EQ(snapToEdges(c.frame, workArea), c.expected) << c.name;
    }
    // A second monitor left of the first: its own edges.
    EXPECT_EQ(snapToEdges({-1275, 5, -1119, 137}, {-1280, 0, 0, 1024}), (WindowCorner{-1280, 0}));
    // A window as large as the area keeps its left and top on it.
    EXPECT_EQ(snapToEdges({4, 3, 1604, 963}, workArea), (WindowCorner{0, 0}));
}

} // namespace
