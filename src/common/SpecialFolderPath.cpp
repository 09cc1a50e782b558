#include "common/SpecialFolderPath.h"

std::string SpecialFolderPath(IShell& shell, int folderId) {
    auto path = shell.ShellFolderPath(folderId);
    // The shell's buffer ends at the first NUL.
    if (const auto nul = path.find('\0'); nul != std::string::npos) {
        path.resize(nul);
    }
    if (!path.empty() && path.back() != '\\') {
        path += '\\';
    }
    return path;
}
