// The keep chart window: the 13 x 13 grid of the starting-hand classes, each filled with the
// colour of why the settings keep it and marked with its letter, the share of all starting
// hands they keep, and a legend. Hovering a cell names it in a tooltip. Opened by the
// settings dialog's "Chart" button, it follows the dialog's controls while it shows.
#pragma once

#include "common/NumberFormat.h"
#include "monitor/KeepChart.h"
#include "monitor/PlaySettings.h"

#include <windows.h>

#include <string>

class Win32KeepChart {
public:
    static constexpr int kPreferredCell = 30;
    static constexpr int kMargin = 8;

    // Created hidden, once for the whole run.
    explicit Win32KeepChart(NumberFormat format);
    ~Win32KeepChart();
    Win32KeepChart(const Win32KeepChart&) = delete;
    Win32KeepChart& operator=(const Win32KeepChart&) = delete;

    void showSettings(const PlaySettings& settings);
    // Shows the chart in front, not modal; closing it (or Escape) only hides it.
    void show();
    void hide();
    bool isVisible() const;

    HWND window() const { return m_window; }
    HWND grid() const { return m_grid; }
    HWND toolTip() const { return m_toolTip; }
    // The side of a cell in pixels, as the grid is drawn now.
    int cellSide() const;
    // The cell under a point of the grid's client area; null outside the cells.
    const KeepChartCell* cellAt(POINT point) const;
    const KeepChart& chart() const { return m_chart; }

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    static LRESULT CALLBACK gridProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleGrid(UINT message, WPARAM wParam, LPARAM lParam);
    void layOut();
    void paintGrid(HDC dc) const;
    void paintLegend(HDC dc) const;
    void pointerOnGrid(POINT point);

    NumberFormat m_format;
    KeepChart m_chart;
    HWND m_window = nullptr;
    HWND m_grid = nullptr;
    HWND m_share = nullptr;
    HWND m_toolTip = nullptr;
    HFONT m_font = nullptr;
    HFONT m_boldFont = nullptr;
    std::string m_hoverText;
    int m_legendTop = 0;
};
