// The stored nickname: lower-cased and enciphered byte by byte on saving, deciphered once on
// loading, the prompt shown at most once at a time, and values that the settings file would
// otherwise trim kept whole.
#include "settings/NicknameStore.h"
#include "common/AnsiText.h"
#include "settings/NicknameCipher.h"

#include "support/FakeClock.h"
#include "support/FakeNicknamePrompt.h"
#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class NicknameStoreTest : public ::testing::Test {
protected:
    std::string storedValue() const { return file.readString("NickNames", "Mansion", "<none>"); }

    TemporaryFolder folder;
    IniFile file{folder.Path() / "dorvane.ini"};
    NicknameStore store{file};
    FakeNicknamePrompt prompt;
    FakeClock clock;
};

// The default key's shift: the bytes of "3hwd#lun" summed modulo 128.
constexpr unsigned kDefaultShift = 104;

std::string shifted(std::string_view text, unsigned shift) {
    std::string out;
    for (const unsigned char c : text) {
        out.push_back(static_cast<char>((c + shift) % 256));
    }
    return out;
}

TEST_F(NicknameStoreTest, SavingBobStoresEachByteOfBobRaisedByTheShift) {
    store.saveMansionNickName("Bob");
    EXPECT_EQ(storedValue(), shifted("bob", kDefaultShift));
    EXPECT_EQ(storedValue(), "\xCA\xD7\xCA");
    EXPECT_EQ(store.loadMansionNickName(prompt, clock), "bob");
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(NicknameStoreTest, AStoredNicknameNeverShowsThePrompt) {
    for (const char* typed : {"Alice", "x", "\xC4RGER", "poker king 99"}) {
        store.saveMansionNickName(typed);
        EXPECT_FALSE(store.loadMansionNickName(prompt, clock).empty()) << typed;
    }
    EXPECT_TRUE(prompt.Shown.empty());
    EXPECT_TRUE(clock.sleeps().empty());
}

TEST_F(NicknameStoreTest, SavedTextIsLowerCasedButNotTrimmed) {
    const std::pair<const char*, const char*> cases[] = {
        {"Bob", "bob"},
        {" Bob ", " bob "},
        {"\xC4RGER", "\xE4rger"}, // lower case of the Windows-1252 code page
        {"Jos\xE9", "jos\xE9"},
        {"H\xC5KAN", "h\xE5kan"},
        {"\x8A"
         "arunas",
         "\x9A"
         "arunas"},
        {"MiXeD_42", "mixed_42"},
    };
    for (const auto& [typed, loaded] : cases) {
        store.saveMansionNickName(typed);
        EXPECT_EQ(store.loadMansionNickName(prompt, clock), loaded) << typed;
    }
}

TEST_F(NicknameStoreTest, NothingStoredShowsThePromptOnceWhileItShows) {
    EXPECT_EQ(store.loadMansionNickName(prompt, clock), "");
    EXPECT_EQ(store.loadMansionNickName(prompt, clock), "");
    EXPECT_EQ(prompt.Shown,
              std::vector<std::string>{"Mansion Poker / Enter your Mansion Poker Nickname"});
    // Each load pauses twice for 20 ms around the repaint.
    EXPECT_EQ(prompt.Repaints, 2);
    ASSERT_EQ(clock.sleeps().size(), 4u);
    for (const auto& sleep : clock.sleeps()) {
        EXPECT_EQ(sleep.Ms, 20);
    }

    // Closed without saving: the next start shows it again.
    prompt.hide();
    store.loadMansionNickName(prompt, clock);
    EXPECT_EQ(prompt.Shown.size(), 2u);
}

TEST_F(NicknameStoreTest, AStoredEmptyValueBehavesLikeAMissingOne) {
    store.saveMansionNickName("");
    EXPECT_EQ(storedValue(), "");
    EXPECT_EQ(store.loadMansionNickName(prompt, clock), "");
    EXPECT_EQ(prompt.Shown.size(), 1u);
}

TEST_F(NicknameStoreTest, ANicknameSavedWhileThePromptShowsIsReadOnceMore) {
    // The user is quick: the nickname is saved during the pause after showing the prompt.
    prompt.OnRepaint = [this] { store.saveMansionNickName("Carol"); };
    EXPECT_EQ(store.loadMansionNickName(prompt, clock), "carol");
    EXPECT_EQ(prompt.Shown.size(), 1u);
}

TEST_F(NicknameStoreTest, PrintableNicknamesAreStoredWithoutBlanksQuotesOrLineBreaks) {
    std::string printable;
    for (char c = ' '; c <= '~'; ++c) {
        printable.push_back(c);
    }
    store.saveMansionNickName(printable);
    for (const unsigned char b : storedValue()) {
        EXPECT_GE(b, 0x80u);
    }
    EXPECT_EQ(store.loadMansionNickName(prompt, clock), lowerCaseAnsi(printable));
}

TEST_F(NicknameStoreTest, ValuesTheFileWouldTrimReadBackWhole) {
    // With the default key these Windows-1252 bytes encipher to a blank, a tab and a quote.
    ASSERT_EQ(shifted("\xB8", kDefaultShift), " ");
    ASSERT_EQ(shifted("\xA1", kDefaultShift), "\t");
    ASSERT_EQ(shifted("\xBA", kDefaultShift), "\"");
    for (const char* nickname :
         {"ace\xB8",
          "\xB8"
          "ball",
          "\xB8", "\xB8\xB8", "\xA1x", "x\xA1", "\xBAq", "q\xBA", "\xBA", "\xBAx\xBA",
          "a\xB8"
          "b"}) {
        store.saveMansionNickName(nickname);
        EXPECT_EQ(store.loadMansionNickName(prompt, clock), nickname) << nickname;
    }
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(NicknameStoreTest, ANicknameTheFileCannotHoldIsRefusedClearly) {
    store.saveMansionNickName("bob");
    // With the default key these three bytes encipher to a line feed, a carriage return and
    // a NUL: cent sign, yen sign, small tilde.
    for (const std::string refused : {"b\xA2",
                                      "\xA5"
                                      "en",
                                      "x\x98"}) {
        ASSERT_NE(shifted(refused, kDefaultShift).find_first_of(std::string("\n\r\0", 3)),
                  std::string::npos);
        try {
            store.saveMansionNickName(refused);
            ADD_FAILURE() << "stored " << refused;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      "The nickname cannot be stored: it holds a character that the settings "
                      "file cannot keep.");
        }
        EXPECT_EQ(store.loadMansionNickName(prompt, clock), "bob") << refused;
    }
}

TEST_F(NicknameStoreTest, CipherKeyIsTheSettingWithTheDefaultKey) {
    file.writeString("NickNames", "CipherKey", "abc"); // shift 97 + 98 + 99 = 294 -> 38
    store.saveMansionNickName("bob");
    EXPECT_EQ(storedValue(), shifted("bob", 38));
    EXPECT_EQ(store.loadMansionNickName(prompt, clock), "bob");

    // An entry is read with the key it was written with only.
    file.writeString("NickNames", "CipherKey", "3hwd#lun");
    EXPECT_EQ(store.loadMansionNickName(prompt, clock), shifted(shifted("bob", 38), 256 - 104));
}

TEST(NicknameCipherTest, EveryByteValueSurvivesEncipherAndDecipher) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    for (const std::string_view key : {kDefaultNicknameKey, std::string_view("abc"),
                                       std::string_view(""), std::string_view("\xFF\xFF")}) {
        const NicknameCipher cipher(key);
        const std::string enciphered = cipher.encipher(all);
        ASSERT_EQ(enciphered.size(), 256u);
        EXPECT_EQ(cipher.decipher(enciphered), all) << key;
        // Every byte moved by the same amount, wrapping past 255.
        for (int b = 0; b < 256; ++b) {
            EXPECT_EQ(static_cast<unsigned char>(enciphered[static_cast<std::size_t>(b)]),
                      (b + cipher.Shift()) % 256)
                << key;
        }
    }
}

TEST(NicknameCipherTest, DefaultKeyShift) {
    EXPECT_EQ(NicknameCipher(kDefaultNicknameKey).Shift(), kDefaultShift);
    EXPECT_EQ(NicknameCipher(kDefaultNicknameKey).encipher("\xFF"), "\x67");
}

TEST_F(NicknameStoreTest, ClearingForgetsTheNicknameAndTheNextLoadAsksAgain) {
    // Cleared after a saved nickname, and cleared with nothing stored yet.
    for (const bool saved : {true, false}) {
        IniFile ownFile(folder.Path() / (saved ? "saved.ini" : "nothing.ini"));
        NicknameStore ownStore(ownFile);
        FakeNicknamePrompt ownPrompt;
        if (saved) {
            ownStore.saveMansionNickName("Bob");
            ASSERT_EQ(ownStore.loadMansionNickName(ownPrompt, clock), "bob");
        }
        ownStore.clearMansionNickName();
        // An empty entry, not a missing one.
        EXPECT_EQ(ownFile.readString("NickNames", "Mansion", "<none>"), "") << saved;
        EXPECT_TRUE(ownPrompt.Shown.empty()) << saved; // clearing itself asks nothing
        EXPECT_EQ(ownStore.loadMansionNickName(ownPrompt, clock), "") << saved;
        EXPECT_EQ(ownPrompt.Shown,
                  std::vector<std::string>{"Mansion Poker / Enter your Mansion Poker Nickname"})
            << saved;
    }
}

TEST_F(NicknameStoreTest, ClearingKeepsTheCipherKeyAndANewNicknameCanBeSaved) {
    file.writeString("NickNames", "CipherKey", "abc");
    file.writeString("Program", "Version", "6");
    store.saveMansionNickName("Bob");
    store.clearMansionNickName();
    EXPECT_EQ(file.readString("NickNames", "CipherKey", ""), "abc");
    EXPECT_EQ(file.readString("Program", "Version", ""), "6");

    store.saveMansionNickName("Dan");
    EXPECT_EQ(storedValue(), shifted("dan", 38));
    EXPECT_EQ(store.loadMansionNickName(prompt, clock), "dan");
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(NicknameStoreTest, AClearThatCannotBeWrittenKeepsTheNickname) {
    store.saveMansionNickName("Bob");
    // No write permission at all: refused even for a privileged user.
    std::filesystem::permissions(file.path(), std::filesystem::perms::owner_read);
    EXPECT_THROW(store.clearMansionNickName(), IniWriteError);
    EXPECT_EQ(store.loadMansionNickName(prompt, clock), "bob");
    EXPECT_TRUE(prompt.Shown.empty());

    IniFile missing(folder.Path() / "missing" / "dorvane.ini");
    NicknameStore nowhere(missing);
    EXPECT_THROW(nowhere.clearMansionNickName(), IniWriteError);
}

} // namespace
