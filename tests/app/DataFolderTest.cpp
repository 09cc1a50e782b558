// Where the settings file lives: a requested folder first, then the portable "data" folder
// beside the program, then the user's configuration folder; nothing is created on the way.
#include "app/DataFolder.h"

#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// What stands beside the program file under the name "data".
enum class Beside { Nothing, Folder, File };

// "$T" in a path stands for the test's temporary folder.
std::string expand(const std::string& text, const fs::path& root) {
    return text.rfind("$T", 0) == 0 ? root.string() + text.substr(2) : text;
}

TEST(DataFolderTest, ChoosesTheFirstSourceThatApplies) {
    const struct {
        const char* Name;
        std::optional<std::string> Requested;
        Beside Portable;
        std::optional<std::string> XdgConfigHome;
        std::optional<std::string> Home;
        std::string Expected;
    } cases[] = {
        {"--data wins over everything", "$T/chosen", Beside::Folder, "$T/xdg", "$T/home",
         "$T/chosen"},
        {"--data is taken as given, even when missing", "relative/dir", Beside::Nothing, "$T/xdg",
         "$T/home", "relative/dir"},
        {"the portable folder wins over XDG", std::nullopt, Beside::Folder, "$T/xdg", "$T/home",
         "$T/program/data"},
        {"a file named data is no portable folder", std::nullopt, Beside::File, "$T/xdg", "$T/home",
         "$T/xdg/dorvane"},
        {"XDG_CONFIG_HOME", std::nullopt, Beside::Nothing, "$T/xdg", "$T/home", "$T/xdg/dorvane"},
        {"a relative XDG_CONFIG_HOME is ignored", std::nullopt, Beside::Nothing, "relative/xdg",
         "$T/home", "$T/home/.config/dorvane"},
        {"HOME without XDG_CONFIG_HOME", std::nullopt, Beside::Nothing, std::nullopt, "$T/home",
         "$T/home/.config/dorvane"},
        {"nothing set: the portable folder, missing", std::nullopt, Beside::Nothing, std::nullopt,
         std::nullopt, "$T/program/data"},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        const fs::path root = folder.Path();
        fs::create_directories(root / "program");
        if (c.Portable == Beside::Folder) {
            fs::create_directories(root / "program" / "data");
        } else if (c.Portable == Beside::File) {
            std::ofstream(root / "program" / "data") << "not a folder";
        }
        std::map<std::string, std::string> environment;
        if (c.XdgConfigHome) {
            environment["XDG_CONFIG_HOME"] = expand(*c.XdgConfigHome, root);
        }
        if (c.Home) {
            environment["HOME"] = expand(*c.Home, root);
        }

        DataFolderSources sources;
        if (c.Requested) {
            sources.Requested = expand(*c.Requested, root);
        }
        sources.ProgramFolder = root / "program";
        sources.Environment = [&environment](const char* name) -> std::optional<std::string> {
            const auto it = environment.find(name);
            return it == environment.end() ? std::nullopt : std::optional(it->second);
        };

        EXPECT_EQ(chooseDataFolder(sources), fs::path(expand(c.Expected, root))) << c.Name;
        // Choosing creates nothing: only what the case itself made is there.
        EXPECT_FALSE(fs::exists(root / "chosen")) << c.Name;
        EXPECT_FALSE(fs::exists(root / "xdg")) << c.Name;
        EXPECT_FALSE(fs::exists(root / "home")) << c.Name;
        EXPECT_EQ(fs::exists(root / "program" / "data"), c.Portable != Beside::Nothing) << c.Name;
    }
}

TEST(DataFolderTest, WithoutAnEnvironmentLookupThePortableFolderIsUsed) {
    TemporaryFolder folder;
    DataFolderSources sources;
    sources.ProgramFolder = folder.Path();
    EXPECT_EQ(chooseDataFolder(sources), folder.Path() / "data");
}

// Sets or removes a variable of the process's environment (on Windows an empty value
// removes it).
void setVariable(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

void unsetVariable(const char* name) {
#ifdef _WIN32
    _putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}

TEST(DataFolderTest, ProcessEnvironmentTreatsAnEmptyValueAsUnset) {
    constexpr const char* kName = "DORVANE_DATA_FOLDER_TEST_VARIABLE";
    unsetVariable(kName);
    EXPECT_EQ(processEnvironment(kName), std::nullopt);
    setVariable(kName, "");
    EXPECT_EQ(processEnvironment(kName), std::nullopt);
    setVariable(kName, "/some/where");
    EXPECT_EQ(processEnvironment(kName), std::optional<std::string>("/some/where"));
    unsetVariable(kName);
}

TEST(DataFolderTest, CreatedFoldersAreTheUsersAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows folders have no owner, group and others bits";
#endif
    TemporaryFolder root;
    const fs::path existing = root.Path() / "config";
    fs::create_directory(existing);
    fs::permissions(existing, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    const auto before = fs::status(existing).permissions();
    const fs::path folder = existing / "dorvane" / "data";
    ASSERT_TRUE(createPrivateFolder(folder));
    for (const fs::path& made : {existing / "dorvane", folder}) {
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    }
    EXPECT_EQ(fs::status(existing).permissions(), before) << "an existing folder stays";
    EXPECT_TRUE(createPrivateFolder(folder)) << "a second time finds it";
    // Below a file nothing can be made.
    std::ofstream(root.Path() / "file") << "x";
    EXPECT_FALSE(createPrivateFolder(root.Path() / "file" / "data"));
}

} // namespace
