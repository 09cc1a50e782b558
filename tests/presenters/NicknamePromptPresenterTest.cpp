// The nickname prompt's Save over a real settings file: what is stored, and each reason a
// nickname cannot be, shown as a message with nothing stored.
#include "presenters/NicknamePromptPresenter.h"

#include "settings/NicknameCipher.h"
#include "support/FakeClock.h"
#include "support/MonitorTestEnvironment.h"
#include "support/RecordingUserOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class NicknamePromptPresenterTest : public ::testing::Test {
protected:
    std::string stored() { return nicknames.storedMansionNickName(); }

    TemporaryFolder folder;
    IniFile file{folder.Path() / "dorvane.ini"};
    NicknameStore nicknames{file};
    RecordingMessageBox messages;
    NicknamePromptPresenter presenter{nicknames, messages};
};

TEST_F(NicknamePromptPresenterTest, StoresTheTypedNicknameLowerCased) {
    struct Case {
        std::string Typed;
        std::string Stored;
    };
    for (const Case& c : {Case{"Hero", "hero"}, Case{" Two Words ", " two words "},
                          Case{"Jos\xC9", "jos\xE9"}, Case{"", ""}}) {
        EXPECT_TRUE(presenter.save(c.Typed)) << c.Typed;
        EXPECT_EQ(stored(), c.Stored);
    }
    EXPECT_THAT(messages.Messages(), IsEmpty());
}

TEST_F(NicknamePromptPresenterTest, TextOutsideTheCodePageIsRefusedAndTheOldNicknameKept) {
    ASSERT_TRUE(presenter.save(std::string("alice")));
    EXPECT_FALSE(presenter.save(std::nullopt));
    EXPECT_THAT(messages.Messages(),
                ElementsAre("The nickname cannot be stored: it holds a character outside the "
                            "Windows-1252 code page."));
    EXPECT_EQ(stored(), "alice");
}

TEST_F(NicknamePromptPresenterTest, AByteTheFileCannotKeepIsExplained) {
    ASSERT_TRUE(presenter.save(std::string("alice")));
    // The character that enciphers to a line break.
    const auto shift = NicknameCipher(kDefaultNicknameKey).Shift();
    const std::string breaking(1, static_cast<char>((10 - shift) & 0xFF));
    EXPECT_FALSE(presenter.save("a" + breaking));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_THAT(messages.Messages()[0], StartsWith("The nickname cannot be stored: "));
    EXPECT_EQ(stored(), "alice");
}

TEST(NicknamePromptWriteTest, AFileThatCannotBeWrittenIsReported) {
    TemporaryFolder folder;
    // A folder that is a regular file cannot hold the settings file, whoever runs the test.
    const auto blocker = folder.Path() / "data";
    std::ofstream(blocker) << "not a folder";
    IniFile file(blocker / "dorvane.ini");
    NicknameStore nicknames(file);
    RecordingMessageBox messages;
    NicknamePromptPresenter presenter(nicknames, messages);

    EXPECT_FALSE(presenter.save(std::string("Bob")));
    EXPECT_EQ(messages.Messages(),
              std::vector<std::string>{"Unable to write to " + file.path().string()});
}

} // namespace
