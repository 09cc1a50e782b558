// Shell folder paths as the program composes them: always ending in a backslash.
#pragma once

#include "platform/Shell.h"

#include <string>

// The folder of a shell folder id with one "\" appended unless it already ends in one;
// the empty text when the shell does not know the folder.
std::string specialFolderPath(IShell& shell, int folderId);
