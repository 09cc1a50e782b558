// The keep chart window's grid read back through its messages: the cells' colours as drawn
// (WM_PRINTCLIENT into a bitmap), the hover text of the cell under the pointer, and the kept
// share, as the settings change.
#include "Win32WindowReading.h"

#include "gui-win32/Win32KeepChart.h"
#include "gui-win32/Win32SettingsResources.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace {

COLORREF colourOf(KeepReason reason) {
    const std::uint32_t rgb = keepReasonRgb(reason);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The colour drawn near the bottom left corner of a cell, clear of its label and mark.
COLORREF drawnFill(const Win32KeepChart& chart, int row, int column) {
    RECT client;
    GetClientRect(chart.grid(), &client);
    HDC screen = GetDC(chart.grid());
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageA(chart.grid(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    const int side = chart.cellSide();
    const COLORREF colour = GetPixel(memory, column * side + 3, (row + 1) * side - 3);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(chart.grid(), screen);
    return colour;
}

std::string hoverText(const Win32KeepChart& chart, int row, int column) {
    const int side = chart.cellSide();
    SendMessageA(chart.grid(), WM_MOUSEMOVE, 0,
                 MAKELPARAM(column * side + side / 2, row * side + side / 2));
    char text[256] = {};
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = chart.window();
    tool.uId = reinterpret_cast<UINT_PTR>(chart.grid());
    tool.lpszText = text;
    SendMessageA(chart.toolTip(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return text;
}

std::string share(const Win32KeepChart& chart) {
    return WindowText(GetDlgItem(chart.window(), IDC_KEEP_CHART_SHARE));
}

TEST(Win32KeepChartTest, DrawsEachCellInItsReasonsColourAndNamesTheCellUnderThePointer) {
    Win32KeepChart chart(NumberFormat{'.'});
    chart.show();
    EXPECT_EQ(WindowText(chart.window()), "Keep chart");
    EXPECT_EQ(chart.cellSide(), Win32KeepChart::kPreferredCell);
    EXPECT_EQ(hoverText(chart, 0, 1), "AKs  rank 4/169  strength 98.22  kept by strength");

    struct Case {
        const char* Name;
        int MinStrength;
        bool Pairs;
        const char* Share;
        // AA, 22, 72o
        KeepReason Aces, Deuces, SevenDeuce;
    };
    const Case cases[] = {
        {"only the best", 100, false, "Keeps 0.5% of starting hands", KeepReason::Strength,
         KeepReason::Rejected, KeepReason::Rejected},
        {"pairs from deuces", 100, true, "Keeps 5.9% of starting hands", KeepReason::Strength,
         KeepReason::PocketPairs, KeepReason::Rejected},
        {"all but the worst", 1, false, "Keeps 99.1% of starting hands", KeepReason::Strength,
         KeepReason::Strength, KeepReason::Rejected},
    };
    for (const Case& c : cases) {
        PlaySettings settings;
        settings.MinStrength = c.MinStrength;
        settings.PairsOn = c.Pairs;
        settings.PairsFrom = 2;
        chart.showSettings(settings);
        EXPECT_EQ(share(chart), c.Share) << c.Name;
        EXPECT_EQ(drawnFill(chart, 0, 0), colourOf(c.Aces)) << c.Name;
        EXPECT_EQ(drawnFill(chart, 12, 12), colourOf(c.Deuces)) << c.Name;
        EXPECT_EQ(drawnFill(chart, 12, 7), colourOf(c.SevenDeuce)) << c.Name;
    }
    // The hover text follows the settings under a pointer that stays.
    EXPECT_EQ(hoverText(chart, 12, 7).substr(0, 15), "72o  rank 169/1");
    PlaySettings pickier;
    pickier.MinStrength = 100;
    chart.showSettings(pickier);
    EXPECT_EQ(hoverText(chart, 12, 7).substr(hoverText(chart, 12, 7).size() - 8), "rejected");

    // Every reason has its own colour.
    const KeepReason reasons[] = {KeepReason::Strength, KeepReason::Suited, KeepReason::Connectors,
                                  KeepReason::PocketPairs, KeepReason::Rejected};
    for (const KeepReason a : reasons) {
        for (const KeepReason b : reasons) {
            EXPECT_EQ(a == b, keepReasonRgb(a) == keepReasonRgb(b));
        }
    }

    // Closing and Escape only hide it.
    SendMessageA(chart.window(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(chart.isVisible());
    chart.show();
    SendMessageA(chart.window(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(chart.isVisible());
}

} // namespace
