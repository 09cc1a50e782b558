// Drawing a simulated table window's client area with GDI: the felt with its oval table, the
// seats round it (the user's at the bottom), the board and the pot in the middle, the user's
// cards, and the chat box's last lines.
#pragma once

#include "sim/win32/TableScene.h"

#include <windows.h>

// The felt's colour round the table, where the window's own controls (the title, the check
// boxes) stand.
COLORREF feltColour();

// The felt, in the table window's client coordinates (the caller moves the origin for a child
// window that shows a part of it).
void paintTableFelt(HDC dc, const TableScene& scene, SIZE client);

// The chat's last lines that fit the box, on white, the newest at the bottom.
void paintChatBox(HDC dc, const std::string& chat, RECT box);
