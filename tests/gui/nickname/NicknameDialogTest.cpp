// The nickname prompt as a window: its texts applied when shown, one window however often it
// is asked to show, and Save storing what was typed in the settings file's code page, or
// saying why it could not and staying open.
#include "gui/nickname/NicknameDialog.h"

#include "gui/base/AnsiQt.h"
#include "settings/NicknameCipher.h"
#include "support/FakeClock.h"
#include "support/MonitorTestEnvironment.h"
#include "support/RecordingUserOutput.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// Readable QStrings in failure messages.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const char* const kOutsideCodePage =
    "The nickname cannot be stored: it holds a character outside the Windows-1252 code page.";

template <typename T> T& child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return *found;
}

// Types the text into the edit one key at a time, as a keyboard with these characters would.
void type(QWidget& form, const QString& text) {
    auto& edit = child<QLineEdit>(form, "Edit1");
    for (const char32_t character : text.toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString::fromUcs4(&character, 1),
                            Qt::NoModifier);
    }
}

void save(QWidget& form) {
    QTest::mouseClick(&child<QPushButton>(form, "Button1"), Qt::LeftButton);
}

int visibleNicknameWindows() {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "NickNameForm" && widget->isVisible()) {
            ++count;
        }
    }
    return count;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class NicknameDialogTest : public ::testing::Test {
protected:
    std::string loaded() { return nicknames.loadMansionNickName(noPrompt, clock); }
    std::string storedValue() const { return file.readString("NickNames", "Mansion", "<none>"); }

    TemporaryFolder folder;
    IniFile file{folder.Path() / "dorvane.ini"};
    NicknameStore nicknames{file};
    RecordingMessageBox messages;
    NicknameDialog form{nicknames, messages};
    NoNicknamePrompt noPrompt;
    FakeClock clock;
};

TEST_F(NicknameDialogTest, IsTheDesignedHiddenToolWindow) {
    EXPECT_EQ(form.objectName(), "NickNameForm");
    EXPECT_TRUE(form.isWindow());
    EXPECT_EQ(form.windowType(), Qt::Tool);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isShowing());
    EXPECT_EQ(form.windowTitle(), "Nickname");
    EXPECT_EQ(form.pos(), QPoint(193, 198));
    EXPECT_EQ(form.size(), QSize(203, 67));

    auto& label = child<QLabel>(form, "Label1");
    EXPECT_EQ(label.text(), "Enter your Poker Nickname:");
    EXPECT_EQ(label.pos(), QPoint(0, 2));
    EXPECT_EQ(label.width(), 133);
    EXPECT_EQ(child<QLineEdit>(form, "Edit1").geometry(), QRect(0, 18, 203, 21));
    EXPECT_TRUE(child<QLineEdit>(form, "Edit1").text().isEmpty());
    auto& button = child<QPushButton>(form, "Button1");
    EXPECT_EQ(button.text(), "Save");
    EXPECT_EQ(button.geometry(), QRect(64, 42, 75, 25));

    // Shown without new texts it keeps the designed ones.
    form.show();
    EXPECT_EQ(form.windowTitle(), "Nickname");
    EXPECT_EQ(label.text(), "Enter your Poker Nickname:");
}

TEST_F(NicknameDialogTest, ShowAppliesCaptionAndLabelWithoutWaiting) {
    form.Show("Mansion Poker", "Enter your Mansion Poker Nickname");
    EXPECT_TRUE(form.isShowing());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(form.windowTitle(), "Mansion Poker");
    EXPECT_EQ(child<QLabel>(form, "Label1").text(), "Enter your Mansion Poker Nickname");
    // The core's texts are Windows-1252.
    form.hide();
    form.Show("Jos\xE9 \x80", "\x93quoted\x94");
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("José €"));
    EXPECT_EQ(child<QLabel>(form, "Label1").text(), QString::fromUtf8("“quoted”"));
}

TEST_F(NicknameDialogTest, StoredTextsApplyOnlyWhenTheWindowIsShown) {
    auto& label = child<QLabel>(form, "Label1");
    form.pSetCaption("Later");
    form.pSetLabel("Later label");
    EXPECT_EQ(form.windowTitle(), "Nickname");
    EXPECT_EQ(label.text(), "Enter your Poker Nickname:");

    form.show();
    EXPECT_EQ(form.windowTitle(), "Later");
    EXPECT_EQ(label.text(), "Later label");

    form.pSetCaption("Next time");
    EXPECT_EQ(form.windowTitle(), "Later");
    form.hide();
    form.show();
    EXPECT_EQ(form.windowTitle(), "Next time");
}

TEST_F(NicknameDialogTest, AskingAgainWhileShowingKeepsOneWindowAndWhatWasTyped) {
    EXPECT_EQ(nicknames.loadMansionNickName(form, clock), "");
    EXPECT_EQ(visibleNicknameWindows(), 1);
    type(form, "ab");
    EXPECT_EQ(nicknames.loadMansionNickName(form, clock), "");
    form.Show("Mansion Poker", "Enter your Mansion Poker Nickname");
    EXPECT_EQ(visibleNicknameWindows(), 1);
    EXPECT_EQ(child<QLineEdit>(form, "Edit1").text(), "ab");
    EXPECT_EQ(form.windowTitle(), "Mansion Poker");

    save(form);
    EXPECT_EQ(visibleNicknameWindows(), 0);
    EXPECT_EQ(nicknames.loadMansionNickName(form, clock), "ab");
    EXPECT_FALSE(form.isShowing());
}

TEST_F(NicknameDialogTest, SaveStoresTheLowerCasedNicknameAndCloses) {
    const std::pair<QString, std::string> cases[] = {
        {"Bob", "bob"},
        {QString::fromUtf8("José"), "jos\xE9"},
        {QString::fromUtf8("ŽELJKO"), "\x9E"
                                      "eljko"},
        {" Ann Lee ", " ann lee "}, // not trimmed
        {"", ""},                   // an empty nickname is allowed
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed.toStdString());
        child<QLineEdit>(form, "Edit1").clear();
        form.Show("Mansion Poker", "Enter your Mansion Poker Nickname");
        type(form, typed);
        save(form);
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_FALSE(form.isShowing());
        EXPECT_NE(storedValue(), "<none>");
        EXPECT_EQ(loaded(), expected);
    }
}

TEST_F(NicknameDialogTest, EnterSavesFromTheEditOrTheButtonAndEscapeClosesUnsaved) {
    struct KeyCase {
        const char* FocusOn;
        Qt::Key Key;
        bool Saved;
    };
    const KeyCase cases[] = {{"Edit1", Qt::Key_Return, true},
                             {"Edit1", Qt::Key_Enter, true},
                             {"Button1", Qt::Key_Return, true},
                             {"Edit1", Qt::Key_Escape, false},
                             {"Button1", Qt::Key_Escape, false}};
    for (const KeyCase& key : cases) {
        SCOPED_TRACE(std::string(key.FocusOn) + " " + std::to_string(key.Key));
        file.writeString("NickNames", "Mansion", "<none>");
        child<QLineEdit>(form, "Edit1").clear();
        form.Show("Mansion Poker", "Enter your Mansion Poker Nickname");
        type(form, "Kim");
        QWidget& focused = child<QWidget>(form, key.FocusOn);
        focused.setFocus();
        QTest::keyClick(&focused, key.Key);
        EXPECT_FALSE(form.isShowing());
        if (key.Saved) {
            EXPECT_EQ(loaded(), "kim");
        } else {
            EXPECT_EQ(storedValue(), "<none>");
        }
    }
}

TEST_F(NicknameDialogTest, JoseIsStoredAsWindows1252Bytes) {
    form.Show("Mansion Poker", "Enter your Mansion Poker Nickname");
    type(form, QString::fromUtf8("José"));
    save(form);
    // Four bytes, each raised by the shift: é is the single byte E9, not UTF-8's C3 A9.
    const std::string enciphered = NicknameCipher(kDefaultNicknameKey).encipher("jos\xE9");
    ASSERT_EQ(enciphered.size(), 4u);
    const std::string text = fileText(file.path());
    EXPECT_NE(text.find("[NickNames]"), std::string::npos) << text;
    EXPECT_NE(text.find("Mansion=" + enciphered + "\n"), std::string::npos) << text;
}

TEST_F(NicknameDialogTest, ACharacterOutsideTheCodePageIsRefused) {
    nicknames.saveMansionNickName("alice");
    std::size_t refused = 0;
    for (const QString& typed :
         {QString::fromUtf8("Łukasz"), QString::fromUtf8("漢"), QString::fromUtf8("ab😀")}) {
        SCOPED_TRACE(typed.toStdString());
        child<QLineEdit>(form, "Edit1").clear();
        form.Show("Mansion Poker", "Enter your Mansion Poker Nickname");
        type(form, typed);
        save(form);
        ++refused;
        EXPECT_EQ(messages.Messages(), std::vector<std::string>(refused, kOutsideCodePage));
        EXPECT_TRUE(form.isShowing());
        EXPECT_EQ(child<QLineEdit>(form, "Edit1").text(), typed);
        EXPECT_EQ(loaded(), "alice");
    }
}

TEST_F(NicknameDialogTest, AByteTheFileCannotKeepIsExplained) {
    nicknames.saveMansionNickName("alice");
    // The character that enciphers to a line break.
    const auto shift = NicknameCipher(kDefaultNicknameKey).Shift();
    const std::string breaking(1, static_cast<char>((10 - shift) & 0xFF));
    form.Show("Mansion Poker", "Enter your Mansion Poker Nickname");
    type(form, "a" + fromAnsi(breaking));
    save(form);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].rfind("The nickname cannot be stored: ", 0), 0u)
        << messages.Messages()[0];
    EXPECT_TRUE(form.isShowing());
    EXPECT_EQ(loaded(), "alice");
}

TEST(NickNameFormWriteTest, AWriteFailureShowsTheMessageAndKeepsThePromptOpen) {
    TemporaryFolder folder;
    // A folder that is a regular file cannot hold the settings file, whoever runs the test.
    const auto blocker = folder.Path() / "data";
    std::ofstream(blocker) << "not a folder";
    IniFile file(blocker / "dorvane.ini");
    NicknameStore nicknames(file);
    RecordingMessageBox messages;
    NicknameDialog form(nicknames, messages);

    form.Show("Mansion Poker", "Enter your Mansion Poker Nickname");
    type(form, "Bob");
    save(form);
    EXPECT_EQ(messages.Messages(),
              std::vector<std::string>{"Unable to write to " + file.path().string()});
    EXPECT_TRUE(form.isShowing());
    EXPECT_EQ(child<QLineEdit>(form, "Edit1").text(), "Bob");
    EXPECT_EQ(fileText(blocker), "not a folder");
}

} // namespace
