// Tests of the stored "Keep Dorvane on top" choice.
#include "presenters/KeepOnTop.h"

#include "common/IniFile.h"
#include "support/RecordingUserOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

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
    EXPECT_FALSE(readKeepOnTop(m_file)) << "off by default";
    const std::pair<const char*, bool> stored[] = {{"1", true},  {"0", false},   {"2", true},
                                                   {"-1", true}, {"yes", false}, {"", false}};
    for (const auto& [text, on] : stored) {
        m_file.writeString("Program", "KeepOnTop", text);
        EXPECT_EQ(readKeepOnTop(m_file), on) << text;
    }
}

TEST_F(KeepOnTopTest, TheChoiceIsWrittenBesideTheVersion) {
    m_file.writeString("Program", "Version", "6");
    for (const bool on : {true, false, true}) {
        EXPECT_EQ(writeKeepOnTop(m_file, on), "");
        EXPECT_EQ(m_file.readString("Program", "KeepOnTop", "<absent>"), on ? "1" : "0");
        EXPECT_EQ(readKeepOnTop(IniFile(m_folder / "dorvane.ini")), on);
    }
    EXPECT_EQ(m_file.readString("Program", "Version", ""), "6");
}

TEST_F(KeepOnTopTest, ARefusedWriteGivesTheMessage) {
    // A data folder inside a regular file cannot be written, not even by root.
    std::ofstream(m_folder / "blocker") << "not a folder";
    IniFile blocked(m_folder / "blocker" / "dorvane.ini");
    EXPECT_EQ(writeKeepOnTop(blocked, true),
              "Unable to write to " + (m_folder / "blocker" / "dorvane.ini").string());
    EXPECT_FALSE(readKeepOnTop(blocked));
}

TEST_F(KeepOnTopTest, TheBoxAndTheMainWindowStartWithTheStoredChoiceAndFollowEachClick) {
    struct Case {
        const char* Name;
        std::optional<const char*> Stored; // none: the key is not in the file
        bool Blocked;                      // the file refuses every write
        std::vector<bool> Clicks;
        std::vector<bool> Applied; // the main window's states, the one at start first
        const char* StoredAfter;   // "<absent>": nothing written
        int Refusals;
    };
    const Case cases[] = {
        {"off by default", std::nullopt, false, {}, {false}, "<absent>", 0},
        {"stored on", "1", false, {}, {true}, "1", 0},
        {"on, off and on again",
         std::nullopt,
         false,
         {true, false, true},
         {false, true, false, true},
         "1",
         0},
        {"from on to off", "5", false, {false}, {true, false}, "0", 0},
        {"a refused write still applies, and is told each time",
         std::nullopt,
         true,
         {true, false},
         {false, true, false},
         "<absent>",
         2},
    };
    for (const Case& c : cases) {
        const std::filesystem::path folder = m_folder / std::to_string(&c - cases);
        std::filesystem::create_directories(folder);
        if (c.Blocked) {
            // A data folder inside a regular file cannot be written, not even by root.
            std::ofstream(folder / "blocker") << "not a folder";
        }
        IniFile file(c.Blocked ? folder / "blocker" / "dorvane.ini" : folder / "dorvane.ini");
        if (c.Stored) {
            file.writeString("Program", "KeepOnTop", *c.Stored);
        }
        std::vector<bool> shown;
        std::vector<bool> applied;
        RecordingMessageBox messages;
        const std::function<void(bool)> clicked = connectKeepOnTop(
            file, [&](bool on) { shown.push_back(on); }, [&](bool on) { applied.push_back(on); },
            messages);
        EXPECT_EQ(shown, std::vector<bool>{c.Applied.front()}) << c.Name;
        for (const bool on : c.Clicks) {
            clicked(on);
        }
        EXPECT_EQ(applied, c.Applied) << c.Name;
        EXPECT_EQ(shown.size(), 1u) << c.Name << ": a click is the box's own";
        EXPECT_EQ(IniFile(file.path()).readString("Program", "KeepOnTop", "<absent>"),
                  std::string(c.StoredAfter))
            << c.Name;
        EXPECT_EQ(messages.Messages().size(), static_cast<std::size_t>(c.Refusals)) << c.Name;
        for (const std::string& message : messages.Messages()) {
            EXPECT_EQ(message, "Unable to write to " + file.path().string()) << c.Name;
        }
    }
}

} // namespace
