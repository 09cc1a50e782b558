// The settings' folder of a run: a fresh one, removed at the end, for an unattended run
// without --data; the chosen one, left as it is, for every other run.
#include "presenters/RunDataFolder.h"

#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

ProgramOptions optionsWith(bool script, bool screenshots, bool dataGiven) {
    ProgramOptions options;
    options.Script = script;
    if (screenshots) {
        options.ScreenshotFolder = "shots";
    }
    if (dataGiven) {
        options.DataFolder = "given";
    }
    return options;
}

TEST(RunDataFolderTest, AnUnattendedRunWithoutDataWorksInAFreshFolderRemovedAtTheEnd) {
    for (const ProgramOptions& options :
         {optionsWith(true, false, false), optionsWith(false, true, false)}) {
        std::filesystem::path fresh;
        {
            const RunDataFolder folder(options, 42, [] {
                ADD_FAILURE() << "the data-folder rule is not asked";
                return std::filesystem::path("chosen");
            });
            fresh = folder.Path();
            EXPECT_TRUE(folder.isFresh());
            EXPECT_TRUE(std::filesystem::is_directory(fresh));
            // Spelled as the folder's children are: the temporary folder may end in a separator.
            EXPECT_EQ(fresh.parent_path(),
                      (std::filesystem::temp_directory_path() / "child").parent_path());
            EXPECT_EQ(fresh.filename().string().rfind("dorvane-42-", 0), 0u) << fresh;
            std::ofstream(fresh / "dorvane.ini") << "[Settings]\n";
        }
        EXPECT_FALSE(std::filesystem::exists(fresh)) << fresh;
    }
}

TEST(RunDataFolderTest, OtherRunsUseTheChosenFolderAndKeepIt) {
    TemporaryFolder chosen;
    std::ofstream(chosen.Path() / "dorvane.ini") << "[Settings]\n";
    for (const ProgramOptions& options :
         {optionsWith(false, false, false), optionsWith(true, false, true),
          optionsWith(false, true, true), optionsWith(false, false, true)}) {
        {
            const RunDataFolder folder(options, 42, [&chosen] { return chosen.Path(); });
            EXPECT_FALSE(folder.isFresh());
            EXPECT_EQ(folder.Path(), chosen.Path());
        }
        EXPECT_TRUE(std::filesystem::exists(chosen.Path() / "dorvane.ini"));
    }
}

TEST(RunDataFolderTest, TheSeedIsTheGivenOneOrAFreshOne) {
    ProgramOptions options;
    options.Seed = 7;
    EXPECT_EQ(runSeed(options), 7u);
    options.Seed = 0;
    // Fresh every start: two alike is one chance in 2^32.
    EXPECT_NE(runSeed(options), runSeed(options));
}

} // namespace
