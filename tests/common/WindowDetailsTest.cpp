// Measuring a window: control families by class name and style, the rectangle in the
// parent, and what is left alone for a handle that is not a window.
#include "common/WindowDetails.h"

#include "support/FakeClock.h"
#include "support/FakeDesktop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WindowDetailsTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeDesktop desktop{clock};
    WindowHandle form = desktop.addWindow(kNoWindow, "TForm1", "Form");
};

TEST_F(WindowDetailsTest, KindFollowsTheControlFamilyOfTheClassName) {
    struct Case {
        const char* ClassName;
        std::uint32_t Style;
        int Kind;
    };
    const Case cases[] = {
        {"Button", 0x0, 1},       // push button
        {"Button", 0x1, 1},       // default push button
        {"Button", 0x2, 2},       // check box
        {"Button", 0x3, 2},       // auto check box
        {"Button", 0x4, 3},       // radio button
        {"Button", 0x9, 3},       // auto radio button
        {"Button", 0x7, 4},       // group box
        {"TCheckBox", 0x3, 2},    // "CHECKBOX" belongs to the button family
        {"TGroupBox", 0x7, 4},    // "GROUP" too
        {"RichEdit20A", 0, 12},   // "RICHEDIT" comes before "EDIT"
        {"TRichTextEdit", 0, 13}, // "RICH" and "EDIT" apart
        {"Edit", 0, 6},
        {"Edit", kStyleMultiLine, 7},
        {"TMemo", 0, 6},
        {"TMemo", kStyleMultiLine, 7},
        {"Static", 0, 8},
        {"ListBox", 0, 9},
        {"ScrollBar", 0, 10},
        {"ComboBox", 0, 11},
        {"SysTreeView32", 0, 14},
        {"SysListView32", 0, 15},
        {"SysTabControl32", 0, 16},
        {"msctls_trackbar32", 0, 17},
        {"msctls_progress32", 0, 18},
        {"TNGAME", 0, 19},
        {"Internet Explorer_Server", 0, 19},
    };
    for (const auto& c : cases) {
        const WindowHandle window = desktop.addWindow(form, c.ClassName, "text");
        desktop.setStyle(window, c.Style);
        WindowDetails info;
        readWindowDetails(desktop, window, info);
        EXPECT_EQ(int(info.Kind), c.Kind) << c.ClassName << " style " << c.Style;
        EXPECT_EQ(info.ClassName, c.ClassName);
    }
}

TEST_F(WindowDetailsTest, FillsRectangleIdTextAndCheckState) {
    const WindowHandle box = desktop.addWindow(form, "Button", "Remember me");
    desktop.setRect(box, {264, 420, 364, 452});
    desktop.setStyle(box, 0x3);
    desktop.setControlId(box, 1017);
    desktop.setChecked(box, true);

    WindowDetails info;
    readWindowDetails(desktop, box, info);
    EXPECT_EQ(info.Rect.Left, 264);
    EXPECT_EQ(info.Rect.Top, 420);
    EXPECT_EQ(info.Rect.Right, 364);
    EXPECT_EQ(info.Rect.Bottom, 452);
    EXPECT_EQ(info.Id, 1017);
    EXPECT_EQ(info.Text, "Remember me");
    EXPECT_TRUE(info.Checked);

    // A push button is never reported checked, whatever it answers.
    desktop.setStyle(box, 0x0);
    readWindowDetails(desktop, box, info);
    EXPECT_FALSE(info.Checked);
}

TEST_F(WindowDetailsTest, NotAWindowSetsKindZeroAndKeepsTheRest) {
    const WindowHandle button = desktop.addWindow(form, "Button", "Pot");
    desktop.setRect(button, {1, 2, 3, 4});
    WindowDetails info;
    readWindowDetails(desktop, button, info);
    ASSERT_EQ(info.Kind, 1);

    desktop.removeWindow(button);
    readWindowDetails(desktop, button, info);
    EXPECT_EQ(info.Kind, 0);
    EXPECT_EQ(info.Text, "Pot");
    EXPECT_EQ(info.ClassName, "Button");
    EXPECT_EQ(info.Rect.Bottom, 4);

    WindowDetails none;
    readWindowDetails(desktop, kNoWindow, none);
    EXPECT_EQ(none.Kind, 0);
}

TEST_F(WindowDetailsTest, TextIsLeftAloneForRichEditsEmptyTextsAndHugeTexts) {
    struct Case {
        const char* ClassName;
        std::string Text;
        bool Read;
    };
    const Case cases[] = {
        {"Static", "Pot", true},
        {"RichEdit20A", "rich text", false},
        {"Static", "", false},
        {"Static", std::string(32768, 'x'), true},
        {"Static", std::string(32769, 'x'), false},
    };
    for (const auto& c : cases) {
        const WindowHandle window = desktop.addWindow(form, c.ClassName, c.Text);
        WindowDetails info;
        info.Text = "before";
        readWindowDetails(desktop, window, info);
        EXPECT_EQ(info.Text, c.Read ? c.Text : std::string("before"))
            << c.ClassName << " with " << c.Text.size() << " characters";
    }
}

} // namespace
