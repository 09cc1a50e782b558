// A PNG picture of one of the program's windows as the screen shows it, written with the
// Windows Imaging Component.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

// Brings the window to the top, lets it paint and copies its rectangle (frame included)
// from the screen into a PNG file. Returns an error text, empty on success.
std::string saveWindowPicture(HWND window, const std::filesystem::path& file);
