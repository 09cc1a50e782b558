// A plain child window of one colour with an optional centred caption and bevel: the table
// panel, its strips and its title label. It hands the commands of its children (the on/off
// button's click) and their context menu requests on to its parent, so that the panel's owner
// receives them.
#pragma once

#include <windows.h>

#include <string>

struct ColorPanelLook {
    COLORREF Color = RGB(255, 255, 255);
    std::string Caption;  // Windows-1252; empty: none
    HFONT Font = nullptr; // of the caption; not owned
    COLORREF FontColor = RGB(0, 0, 0);
    UINT BevelEdge = 0;  // an EDGE_ value for DrawEdge; 0: no bevel
    UINT BevelSides = 0; // BF_ flags of the sides that show the bevel
};

// Creates a panel as a child of parent with the given control id and place.
HWND createColorPanel(HWND parent, int id, const RECT& place, const ColorPanelLook& look);

// The panel's look (the caption as shown); a default look for a window that is not a panel.
ColorPanelLook colorPanelLookOf(HWND panel);
void setColorPanelCaption(HWND panel, const std::string& caption);
