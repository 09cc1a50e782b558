#include "platform/win32/Win32Shell.h"

#include "common/text/AsciiText.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <string_view>

std::string Win32Shell::shellFolderPath(int folderId) {
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(GetActiveWindow(), folderId, &items)) || !items) {
        return "";
    }
    char buffer[MAX_PATH + 1] = {};
    const bool found = SHGetPathFromIDListA(items, buffer) != FALSE;
    CoTaskMemFree(items);
    return found ? std::string(buffer) : std::string();
}

bool Win32Shell::fileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void Win32Shell::startProgram(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    ShellExecuteA(nullptr, "open", path.c_str(), nullptr, folder.empty() ? nullptr : folder.c_str(),
                  SW_SHOWNORMAL);
}

bool IsWebAddress(const std::string& address) {
    const auto startsWith = [&address](std::string_view scheme) {
        return address.size() > scheme.size() &&
               equalsCaseless(std::string_view(address).substr(0, scheme.size()), scheme);
    };
    return startsWith("http://") || startsWith("https://");
}

std::string Win32Shell::openWebPage(const std::string& address) {
    if (!IsWebAddress(address)) {
        return "Not a web address: " + address;
    }
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteA reports success as a value above 32.
    if (result > 32) {
        return "";
    }
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : std::string();
    LocalFree(text);
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) {
        message.pop_back();
    }
    return message.empty()
               ? "No web browser could be started (error " + std::to_string(result) + ")."
               : message;
}

bool Win32Shell::openFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return false;
    }
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "explore", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}
