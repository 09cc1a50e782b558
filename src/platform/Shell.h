// Folders, files, programs and web pages of the desktop shell.
#pragma once

#include <string>

// Shell folder ids.
inline constexpr int kFolderInternetCache = 32;
inline constexpr int kFolderCommonAppData = 35;
inline constexpr int kFolderProgramFiles = 38;

class IShell {
public:
    virtual ~IShell() = default;

    // The folder's path as the shell gives it (no trailing separator promised); empty when
    // the shell does not know the folder.
    virtual std::string shellFolderPath(int folderId) = 0;

    // Whether a program or other file exists at this path of the desktop.
    virtual bool fileExists(const std::string& /*path*/) { return false; }
    // Starts a program without waiting for it; the result of the start is not reported.
    virtual void startProgram(const std::string& /*path*/) {}
    // Opens a web address in a new browser window. Gives the system's error text when no
    // browser could be started, the empty text otherwise.
    virtual std::string openWebPage(const std::string& /*address*/) {
        return "No web browser is available on this desktop.";
    }
    // Opens a folder in the desktop's file manager; false when none could be started.
    virtual bool openFolder(const std::string& /*path*/) { return false; }
};
