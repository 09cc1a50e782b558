// The "Hand Ranks" window: the 169 starting hands in rank order with their win percentages,
// in a fixed-pitch font, shown beside the settings dialog by its "Ranks" button.
#pragma once

#include <windows.h>

class Win32RankChart {
public:
    static constexpr int kClientWidth = 177;
    static constexpr int kClientHeight = 426;

    // Created hidden, once for the whole run.
    Win32RankChart();
    ~Win32RankChart();
    Win32RankChart(const Win32RankChart&) = delete;
    Win32RankChart& operator=(const Win32RankChart&) = delete;

    // Shows the chart in front, not modal; closing it only hides it.
    void show();
    bool isVisible() const;
    HWND window() const { return m_window; }

private:
    static INT_PTR CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

    HWND m_window = nullptr;
    HFONT m_font = nullptr;
};
