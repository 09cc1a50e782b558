#include "app/DataFolder.h"

#include <cstdlib>
#include <system_error>

std::filesystem::path chooseDataFolder(const DataFolderSources& sources) {
    if (sources.Requested) {
        return *sources.Requested;
    }
    const auto portable = sources.ProgramFolder / "data";
    std::error_code error;
    if (std::filesystem::is_directory(portable, error)) {
        return portable;
    }
    const auto lookUp = [&sources](const char* name) -> std::optional<std::string> {
        return sources.Environment ? sources.Environment(name) : std::nullopt;
    };
    // A relative configuration folder is ignored, as the desktop's rules ask.
    if (const auto config = lookUp("XDG_CONFIG_HOME");
        config && std::filesystem::path(*config).is_absolute()) {
        return std::filesystem::path(*config) / "dorvane";
    }
    if (const auto home = lookUp("HOME")) {
        return std::filesystem::path(*home) / ".config" / "dorvane";
    }
    // No home at all: the portable folder, which the first write then reports as missing.
    return portable;
}

bool createPrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) {
        return !folder.empty();
    }
    const auto parent = folder.parent_path();
    if (parent != folder && !parent.empty() && !createPrivateFolder(parent)) {
        return false;
    }
    if (std::filesystem::create_directory(folder, error)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    }
    return std::filesystem::is_directory(folder, error);
}

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}
