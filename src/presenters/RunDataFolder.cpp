/*
 * Works out from the parsed options whether a run is unattended, its seed, and the folder it uses
 * while its RunDataFolder lives.
 */
#include "presenters/RunDataFolder.h"

#include <random>
#include <string>

bool isUnattended(const ProgramOptions& options) {
    return options.Script || options.ScreenshotFolder.has_value();
}

std::uint64_t runSeed(const ProgramOptions& options) {
    return options.Seed != 0 ? options.Seed : std::random_device{}();
}

RunDataFolder::RunDataFolder(const ProgramOptions& options, std::uint64_t seed,
                             const std::function<std::filesystem::path()>& chooseFolder)
    : m_fresh(isUnattended(options) && !options.DataFolder) {
    if (!m_fresh) {
        m_path = chooseFolder();
        return;
    }
    // The second number keeps two runs with the same --seed in folders of their own.
    std::random_device entropy;
    m_path = std::filesystem::temp_directory_path() /
             ("dorvane-" + std::to_string(seed) + "-" + std::to_string(entropy()));
    std::filesystem::create_directories(m_path);
}

RunDataFolder::~RunDataFolder() {
    if (m_fresh) {
        // With the error_code a failed removal does not throw, which out of a destructor would end
        // the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
}
