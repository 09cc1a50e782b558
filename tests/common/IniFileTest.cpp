// Tests of the ini file: profile-string lookups, line-preserving writes, refused writes.
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        m_folder = fs::temp_directory_path() /
                   ("dorvane-ini-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        fs::create_directories(m_folder);
        m_path = m_folder / "dorvane.ini";
    }
    void TearDown() override {
        std::error_code error;
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, error);
        fs::permissions(m_path, fs::perms::owner_write, fs::perm_options::add, error);
        fs::remove_all(m_folder, error);
    }

    void writeFile(const std::string& text) const {
        std::ofstream(m_path, std::ios::binary) << text;
    }
    std::string fileText() const { return readText(m_path); }
    static std::string readText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Everything in the folder but the ini file itself: leftovers of a write.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            if (entry.path() != m_path) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    fs::path m_folder;
    fs::path m_path;
};

const char* const kSample = "; settings of the program\n"
                            "[Settings]\n"
                            "MHS=55\n"
                            "  cs1 =  1  \n"
                            "Empty=\n"
                            "Spaced = a value with blanks  \n"
                            "\n"
                            "[NickNames]\n"
                            "; one line per room\n"
                            "Mansion=Player One\n"
                            "\n"
                            "[settings]\n"
                            "MHS=99\n";

TEST_F(IniFileTest, ReadsWithProfileStringSemantics) {
    writeFile(kSample);
    const IniFile ini(m_path);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } const cases[] = {
        {"Settings", "MHS", "55"}, // the first of two sections with the same name counts
        {"SETTINGS", "mhs", "55"},
        {"Settings", "CS1", "1"},
        {"Settings", "Empty", ""}, // present but empty: not the default
        {"Settings", "Spaced", "a value with blanks"},
        {"nicknames", "MANSION", "Player One"},
        {"Settings", "Mansion", "default"},
        {"Program", "Version", "default"},
        {"NickNames", "; one line per room", "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.readString(c.section, c.key, "default"), c.expected);
        // A text from elsewhere (the update's version file) is read by the same rules.
        EXPECT_EQ(readIniString(kSample, c.section, c.key, "default"), c.expected);
    }
}

TEST_F(IniFileTest, AMissingFileOrFolderReadsAsEmpty) {
    EXPECT_EQ(IniFile(m_path).readString("Settings", "MHS", "69"), "69");
    EXPECT_EQ(IniFile(m_folder / "missing" / "x.ini").readInteger("Settings", "MHS", 69), 69);
}

TEST_F(IniFileTest, ReadsWholeNumbersOnly) {
    struct Case {
        const char* text;
        int expected;
    } const cases[] = {
        {"42", 42},   {" -7 ", -7},         {"+5", 5},
        {"0", 0},     {"12abc", -99},       {"", -99},
        {"1.5", -99}, {"0x10", -99},        {"+-3", -99},
        {"- 3", -99}, {"99999999999", -99}, {"2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeFile(std::string("[S]\nK=") + c.text + "\n");
        EXPECT_EQ(IniFile(m_path).readInteger("S", "K", -99), c.expected);
    }
}

TEST_F(IniFileTest, WriteChangesOnlyItsOwnLine) {
    writeFile(kSample);
    IniFile ini(m_path);
    ini.writeString("SETTINGS", "cs1", "0");
    ini.writeString("nicknames", "mansion", "Player Two");
    EXPECT_EQ(fileText(), "; settings of the program\n"
                          "[Settings]\n"
                          "MHS=55\n"
                          "cs1=0\n"
                          "Empty=\n"
                          "Spaced = a value with blanks  \n"
                          "\n"
                          "[NickNames]\n"
                          "; one line per room\n"
                          "Mansion=Player Two\n"
                          "\n"
                          "[settings]\n"
                          "MHS=99\n");
    EXPECT_EQ(ini.readString("Settings", "CS1", ""), "0");
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(IniFileTest, WriteAddsAMissingKeyAtTheEndOfItsSection) {
    writeFile(kSample);
    IniFile ini(m_path);
    ini.writeString("NickNames", "CDPoker", "Someone");
    ini.writeString("Settings", "DPR", "0.8");
    EXPECT_EQ(fileText(), "; settings of the program\n"
                          "[Settings]\n"
                          "MHS=55\n"
                          "  cs1 =  1  \n"
                          "Empty=\n"
                          "Spaced = a value with blanks  \n"
                          "DPR=0.8\n"
                          "\n"
                          "[NickNames]\n"
                          "; one line per room\n"
                          "Mansion=Player One\n"
                          "CDPoker=Someone\n"
                          "\n"
                          "[settings]\n"
                          "MHS=99\n");
}

TEST_F(IniFileTest, WriteCreatesAMissingSectionAtTheEnd) {
    writeFile("[Settings]\nMHS=55");
    IniFile ini(m_path);
    ini.writeString("Program", "Version", "1.2.0");
    EXPECT_EQ(fileText(), "[Settings]\nMHS=55\n\n[Program]\nVersion=1.2.0\n");
    EXPECT_EQ(ini.readString("program", "version", ""), "1.2.0");
}

TEST_F(IniFileTest, WriteCreatesAMissingFile) {
    IniFile ini(m_path);
    ini.writeString("Settings", "MHS", "69");
    ini.writeString("Settings", "CS1", "0");
    EXPECT_EQ(fileText(), "[Settings]\nMHS=69\nCS1=0\n");
}

TEST_F(IniFileTest, WriteKeepsWindowsLineEnds) {
    writeFile("[Settings]\r\nMHS=55\r\n");
    IniFile ini(m_path);
    ini.writeString("Settings", "MHS", "60");
    ini.writeString("Settings", "CS1", "1");
    ini.writeString("Program", "Version", "1");
    EXPECT_EQ(fileText(), "[Settings]\r\nMHS=60\r\nCS1=1\r\n\r\n[Program]\r\nVersion=1\r\n");
    EXPECT_EQ(ini.readString("Settings", "MHS", ""), "60");
}

TEST_F(IniFileTest, WriteKeepsTheFilePermissions) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no owner, group and others bits to keep";
#endif
    writeFile("[S]\nK=1\n");
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write);
    IniFile(m_path).writeString("S", "K", "2");
    EXPECT_EQ(fs::status(m_path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(IniFileTest, ANewFileIsTheOwnersAloneWhateverTheUmask) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no owner, group and others bits";
#else
    const mode_t previous = ::umask(022);
    IniFile(m_path).writeString("NickNames", "Mansion", "secret");
    ::umask(previous);
    EXPECT_EQ(fs::status(m_path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
#endif
}

TEST_F(IniFileTest, ACopyPlantedUnderAGuessableNameIsNeitherFollowedNorWritten) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need rights a Windows test does not have";
#else
    // Names a write of this process could once be expected to use, each a link to a file
    // of someone else's choosing.
    const fs::path target = m_folder / "elsewhere";
    std::ofstream(target) << "untouched";
    for (int n = 0; n < 200; ++n) {
        const std::string name =
            ".dorvane.ini.tmp" + std::to_string(::getpid()) + "-" + std::to_string(n);
        fs::create_symlink(target, m_folder / name);
    }
    writeFile("[S]\nK=1\n");
    IniFile ini(m_path);
    ini.writeString("S", "K", "2");
    EXPECT_EQ(readText(target), "untouched");
    EXPECT_EQ(fileText(), "[S]\nK=2\n");
#endif
}

TEST_F(IniFileTest, CopiesLeftByAnInterruptedWriteAreRemovedAndNothingElse) {
    writeFile("[S]\nK=1\n");
    const std::vector<std::string> leftovers = {".dorvane.ini.tmp123-0", ".dorvane.ini.tmpAb3xYz"};
    const std::vector<std::string> others = {"dorvane.ini.tmp", ".other.ini.tmp1", "update.ini",
                                             ".dorvane.ini"};
    for (const auto& name : leftovers) {
        std::ofstream(m_folder / name) << "[S]\nK=0\n";
    }
    for (const auto& name : others) {
        std::ofstream(m_folder / name) << "kept";
    }
    IniFile(m_path).removeLeftoverCopies();
    for (const auto& name : leftovers) {
        EXPECT_FALSE(fs::exists(m_folder / name)) << name;
    }
    for (const auto& name : others) {
        EXPECT_EQ(readText(m_folder / name), "kept") << name;
    }
    EXPECT_EQ(fileText(), "[S]\nK=1\n");
    // A folder that does not exist has nothing to remove.
    EXPECT_NO_THROW(IniFile(m_folder / "missing" / "dorvane.ini").removeLeftoverCopies());
}

void expectRefused(IniFile& ini, const fs::path& path) {
    try {
        ini.writeString("Settings", "MHS", "70");
        FAIL() << "the write was not refused";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
    }
}

TEST_F(IniFileTest, AWriteIntoAMissingFolderIsRefused) {
    const fs::path path = m_folder / "data" / "dorvane.ini";
    IniFile ini(path);
    expectRefused(ini, path);
    EXPECT_FALSE(fs::exists(path.parent_path()));
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(IniFileTest, AWriteToAReadOnlyFileIsRefusedAndLeavesItAsItWas) {
    writeFile(kSample);
    // No write permission for anyone counts as read-only even for root.
    fs::permissions(m_path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    IniFile ini(m_path);
    expectRefused(ini, m_path);
    EXPECT_EQ(fileText(), kSample);
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(IniFileTest, AWriteIntoAReadOnlyFolderIsRefusedAndLeavesTheFileAsItWas) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows folders have no write permission of their own to take away";
#else
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root: a read-only folder does not stop root's writes";
    }
#endif
    writeFile(kSample);
    fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
    IniFile ini(m_path);
    expectRefused(ini, m_path);
    EXPECT_EQ(fileText(), kSample);
}

TEST_F(IniFileTest, RejectsNamesAndValuesThatWouldBreakTheFile) {
    writeFile(kSample);
    IniFile ini(m_path);
    EXPECT_THROW(ini.writeString("Settings", "MHS", "1\n[Evil]"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("Settings", "A=B", "1"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("Set]tings", "MHS", "1"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("", "MHS", "1"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("Settings", " ", "1"), std::invalid_argument);
    // Keys the reader would take for a comment or a section header.
    EXPECT_THROW(ini.writeString("Settings", ";MHS", "1"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("Settings", " #MHS", "1"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("Settings", "[MHS", "1"), std::invalid_argument);
    EXPECT_EQ(fileText(), kSample);
}

// Names with outer blanks are the names without them, as the file's own names are read.
TEST_F(IniFileTest, NamesWithOuterBlanksAreWrittenAndReadWithoutThem) {
    struct Case {
        const char* section;
        const char* key;
        const char* expectedFile;
    };
    const Case cases[] = {
        {"Settings", " MHS\t", "[Settings]\nMHS=7\n"},
        {" Settings ", "MHS", "[Settings]\nMHS=7\n"},
        {"\tOther ", " New ", "[Settings]\nMHS=1\n\n[Other]\nNew=7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "|" + c.key);
        writeFile("[Settings]\nMHS=1\n");
        IniFile ini(m_path);
        ini.writeString(c.section, c.key, "7");
        EXPECT_EQ(fileText(), c.expectedFile);
        EXPECT_EQ(ini.readString(c.section, c.key, "missing"), "7");
        ini.writeString(c.section, c.key, "7");
        EXPECT_EQ(fileText(), c.expectedFile);
    }
}

} // namespace

namespace {

// A file last changed an hour ago: nothing can be writing it in the same clock step.
void makeSettled(const fs::path& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

} // namespace

// The start-up's many reads of one unchanged file cost one read of its bytes; any change of
// the file, by this program or another, is still seen at the next read.
TEST_F(IniFileTest, AnUnchangedFileIsReadOnceAndAChangedOneAgain) {
    writeFile("[Settings]\nMHS=70\n[Program]\nVersion=6\n");
    makeSettled(m_path);
    const IniFile file(m_path);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(file.readString("Settings", "MHS", ""), "70");
        EXPECT_EQ(file.readInteger("Program", "Version", 0), 6);
    }
    EXPECT_EQ(file.fileReads(), 1u);

    // Another writer, with the same size: the file's time and identity tell.
    writeFile("[Settings]\nMHS=71\n[Program]\nVersion=6\n");
    EXPECT_EQ(file.readString("Settings", "MHS", ""), "71");
    IniFile writer(m_path);
    writer.writeString("Settings", "MHS", "72");
    EXPECT_EQ(file.readString("Settings", "MHS", ""), "72");
    fs::remove(m_path);
    EXPECT_EQ(file.readString("Settings", "MHS", "gone"), "gone");
}

// A file far larger than any settings file is not read (it would be read whole at every
// lookup) and never overwritten: it reads as empty and each write says why.
TEST_F(IniFileTest, AFileTooLargeReadsAsEmptyAndIsNeverOverwritten) {
    std::string text = "[Program]\nVersion=3\n[Settings]\nMHS=90\n";
    text += std::string(IniFile::kMaxBytes, ';') + "\n";
    writeFile(text);
    IniFile file(m_path);
    EXPECT_TRUE(file.TooLarge());
    EXPECT_EQ(file.readString("Settings", "MHS", "69"), "69");
    EXPECT_EQ(file.readInteger("Program", "Version", 0), 0);
    EXPECT_EQ(file.fileReads(), 0u);
    try {
        file.writeString("Program", "Version", "6");
        ADD_FAILURE() << "the write went through";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()), file.tooLargeMessage());
    }
    EXPECT_EQ(fileText(), text);
    EXPECT_NE(file.tooLargeMessage().find(m_path.string()), std::string::npos);

    // One of a sane size is read as ever.
    writeFile("[Settings]\nMHS=90\n");
    EXPECT_FALSE(file.TooLarge());
    EXPECT_EQ(file.readString("Settings", "MHS", "69"), "90");
}

// The user keeps the settings elsewhere through a link: a write replaces the file the link
// names, atomically beside it, and the link stays a link.
TEST_F(IniFileTest, ALinkedFileIsWrittenThroughToItsTarget) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need rights a Windows test does not have";
#else
    const fs::path elsewhere = m_folder / "synced";
    fs::create_directories(elsewhere);
    const fs::path target = elsewhere / "real.ini";
    std::ofstream(target, std::ios::binary) << "[Settings]\nMHS=80\n";
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // A relative link, through a second link.
    fs::create_symlink("synced/real.ini", m_folder / "middle.ini");
    fs::create_symlink("middle.ini", m_path);
    IniFile file(m_path);
    file.writeString("Settings", "MHS", "81");
    file.writeString("Program", "Version", "6");
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_TRUE(fs::is_symlink(m_folder / "middle.ini"));
    EXPECT_EQ(readText(target), "[Settings]\nMHS=81\n\n[Program]\nVersion=6\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(file.readString("Settings", "MHS", ""), "81");
    // No copy left anywhere.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);

    // A link whose file does not exist yet gets it made where it points.
    fs::remove(target);
    file.writeString("Settings", "MHS", "82");
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_EQ(readText(target), "[Settings]\nMHS=82\n");
#endif
}
