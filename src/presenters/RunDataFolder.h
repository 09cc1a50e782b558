// What both desktop programs decide before they assemble a run: whether it goes without a
// user, the simulated room's seed, and the settings' folder.
#pragma once

#include "presenters/ProgramOptions.h"

#include <cstdint>
#include <filesystem>
#include <functional>

// Whether the run goes without a user: --script or --screenshots.
bool isUnattended(const ProgramOptions& options);

// The simulated room's seed: --seed, or a fresh one every start.
std::uint64_t runSeed(const ProgramOptions& options);

// The settings' folder of one run. An unattended run without --data works in a fresh folder
// of its own below the temporary folder, removed with everything in it when the run ends, so
// that it neither reads nor changes the user's settings; any other run uses the folder the
// program chooses by the data-folder rule.
class RunDataFolder {
public:
    RunDataFolder(const ProgramOptions& options, std::uint64_t seed,
                  const std::function<std::filesystem::path()>& chooseFolder);
    ~RunDataFolder();
    RunDataFolder(const RunDataFolder&) = delete;
    RunDataFolder& operator=(const RunDataFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    bool isFresh() const { return m_fresh; }

private:
    std::filesystem::path m_path;
    bool m_fresh = false;
};
