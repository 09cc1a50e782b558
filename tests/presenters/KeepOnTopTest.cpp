// Tests of the stored "Keep Dorvane on top" choice.
#include "presenters/KeepOnTop.h"

#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

class KeepOnTopTest : public testing::Test {
protected:
    KeepOnTopTest() { std::filesystem::create_directories(m_folder); }
    ~KeepOnTopTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() /
        ("dorvane-keep-on-top-" + std::to_string(std::random_device{}()));
    IniFile m_file{m_folder / "dorvane.ini"};
};

TEST_F(KeepOnTopTest, OffUnlessAWholeNumberOtherThanZeroIsStored) {
    EXPECT_FALSE(ReadKeepOnTop(m_file)) << "off by default";
    const std::pair<const char*, bool> stored[] = {{"1", true},  {"0", false},   {"2", true},
                                                   {"-1", true}, {"yes", false}, {"", false}};
    for (const auto& [text, on] : stored) {
        m_file.WriteString("Program", "KeepOnTop", text);
        EXPECT_EQ(ReadKeepOnTop(m_file), on) << text;
    }
}

TEST_F(KeepOnTopTest, TheChoiceIsWrittenBesideTheVersion) {
    m_file.WriteString("Program", "Version", "6");
    for (const bool on : {true, false, true}) {
        EXPECT_EQ(WriteKeepOnTop(m_file, on), "");
        EXPECT_EQ(m_file.ReadString("Program", "KeepOnTop", "<absent>"), on ? "1" : "0");
        EXPECT_EQ(ReadKeepOnTop(IniFile(m_folder / "dorvane.ini")), on);
    }
    EXPECT_EQ(m_file.ReadString("Program", "Version", ""), "6");
}

TEST_F(KeepOnTopTest, ARefusedWriteGivesTheMessage) {
    // A data folder inside a regular file cannot be written, not even by root.
    std::ofstream(m_folder / "blocker") << "not a folder";
    IniFile blocked(m_folder / "blocker" / "dorvane.ini");
    EXPECT_EQ(WriteKeepOnTop(blocked, true),
              "Unable to write to " + (m_folder / "blocker" / "dorvane.ini").string());
    EXPECT_FALSE(ReadKeepOnTop(blocked));
}

} // namespace
