// Where the settings file lives: a "data" folder beside the program file when there is one
// (the portable layout), otherwise the user's configuration folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct DataFolderSources {
    // --data DIR, when given: used as it is.
    std::optional<std::filesystem::path> Requested;
    // The folder that holds the running program file.
    std::filesystem::path ProgramFolder;
    // Looks up an environment variable (XDG_CONFIG_HOME, HOME); nullopt when unset or empty.
    std::function<std::optional<std::string>(const char*)> Environment;
};

// The folder to use: the requested one; else "<program folder>/data" when it exists; else
// $XDG_CONFIG_HOME/dorvane, or ~/.config/dorvane. Does not create it.
std::filesystem::path chooseDataFolder(const DataFolderSources& sources);

// Creates the folder and any missing folder above it, each readable by the user alone (the
// settings file holds the nickname); folders that exist are left as they are. Whether the
// folder exists afterwards.
bool createPrivateFolder(const std::filesystem::path& folder);

// The process's environment, for DataFolderSources::Environment.
std::optional<std::string> processEnvironment(const char* name);
