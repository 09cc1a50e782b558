// The nickname prompt's real controls: its layout, the texts it shows, and what Save does
// with a nickname that can and one that cannot be stored.
#include "Win32WindowReading.h"

#include "common/IniFile.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32NicknameDialog.h"
#include "platform/SystemClock.h"
#include "settings/NicknameStore.h"
#include "support/RecordingUserOutput.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct NicknameFixture : testing::Test {
    NicknameFixture()
        : Folder(std::filesystem::temp_directory_path() /
                 ("dorvane-win32-nickname-" + std::to_string(std::random_device{}()))),
          Settings((std::filesystem::create_directories(Folder), Folder / "dorvane.ini")),
          Nicknames(Settings), Prompt(Nicknames, Messages) {}
    ~NicknameFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    void type(const wchar_t* text) {
        SetDlgItemTextW(Prompt.window(), IDC_NICK_EDIT1, text);
        SendMessageA(GetDlgItem(Prompt.window(), IDC_NICK_BUTTON1), BM_CLICK, 0, 0);
    }
    std::string stored() {
        NoNicknamePrompt none;
        SystemClock clock;
        return Nicknames.loadMansionNickName(none, clock);
    }

    std::filesystem::path Folder;
    IniFile Settings;
    NicknameStore Nicknames;
    RecordingMessageBox Messages;
    Win32NicknameDialog Prompt;
};

} // namespace

TEST_F(NicknameFixture, ShowsItsTextsAtTheDesignedPlace) {
    Prompt.Show("Mansion Poker", "Enter your Mansion Poker Nickname");
    HWND window = Prompt.window();
    EXPECT_TRUE(Prompt.isShowing());
    EXPECT_EQ(WindowText(window), "Mansion Poker");
    EXPECT_EQ(WindowText(GetDlgItem(window, IDC_NICK_LABEL1)), "Enter your Mansion Poker Nickname");
    EXPECT_EQ(WindowText(GetDlgItem(window, IDC_NICK_BUTTON1)), "Save");
    RECT frame;
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.left, 193);
    EXPECT_EQ(frame.top, 198);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 203);
    EXPECT_EQ(client.bottom, 67);
    const RECT edit = placeInParent(GetDlgItem(window, IDC_NICK_EDIT1));
    EXPECT_EQ(edit.left, 0);
    EXPECT_EQ(edit.top, 18);
    EXPECT_EQ(edit.right, 203);
    EXPECT_EQ(edit.bottom, 39);
}

TEST_F(NicknameFixture, SaveStoresTheLowerCasedNicknameAndCloses) {
    Prompt.Show("Mansion Poker", "Enter your Mansion Poker Nickname");
    type(L"J\u00C9R\u00D4ME");
    EXPECT_FALSE(Prompt.isShowing());
    EXPECT_EQ(stored(), "j\xE9r\xF4me");
    EXPECT_TRUE(Messages.Messages().empty());
}

TEST_F(NicknameFixture, ANicknameOutsideTheCodePageIsRefusedAndThePromptStays) {
    Prompt.Show("Mansion Poker", "Enter your Mansion Poker Nickname");
    type(L"hero\u0416");
    EXPECT_TRUE(Prompt.isShowing());
    ASSERT_EQ(Messages.Messages().size(), 1u);
    EXPECT_NE(Messages.Messages()[0].find("Windows-1252"), std::string::npos);
    EXPECT_EQ(stored(), "");
}
