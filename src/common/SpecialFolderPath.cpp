#include "common/SpecialFolderPath.h"

std::string specialFolderPath(IShell& shell, int folderId) {
    auto path = shell.shellFolderPath(folderId);
    // The shell's buffer ends at the first NUL.
    if (const auto nul = path.find('\0'); nul != std::string::npos) {
        path.resize(nul);
    }
    if (!path.empty() && path.back() != '\\') {
        path += '\\';
    }
    return path;
}
