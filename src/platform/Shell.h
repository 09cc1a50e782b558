// Folders and files of the desktop shell.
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
    virtual std::string ShellFolderPath(int folderId) = 0;
};
