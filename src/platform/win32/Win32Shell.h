// The shell port over the Windows shell: special folders, files, programs and web pages.
#pragma once

#include "platform/Shell.h"

class Win32Shell : public IShell {
public:
    // The folder from SHGetSpecialFolderLocation and SHGetPathFromIDListA (the calling
    // thread's active window as owner); empty when either call fails.
    std::string shellFolderPath(int folderId) override;
    // True for an existing file, false for a folder or nothing.
    bool fileExists(const std::string& path) override;
    // Starts the program through ShellExecuteA, in its own folder.
    void startProgram(const std::string& path) override;
    // Only http and https addresses are handed to the shell: any other text would let the
    // shell start a program or open a file instead of a page.
    std::string openWebPage(const std::string& address) override;
    // Explorer on the folder; a path that is no folder is not handed to the shell.
    bool openFolder(const std::string& path) override;
};

// Whether the address starts with "http://" or "https://", in any case.
bool IsWebAddress(const std::string& address);
