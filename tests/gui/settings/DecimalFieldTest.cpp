// The number field: foreign characters refused while typing and dropped from a text put in
// or pasted, the bounds and the one decimal applied on putting in and on leaving the field.
#include "gui/settings/DecimalField.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

// Used for texts put in and for texts typed; shown is the field's whole text afterwards.
struct PutCase {
    NumberFormat format;
    const char* put;
    const char* shown;
};

// "12.0" comes down to the highest value 10.0 and "-3" up to 0.0. "7,27 sec" loses its letters and
// rounds to 7,3. The bytes C2 BD are the one-half sign in UTF-8, which is no digit and is dropped,
// leaving 3.0. With no digit left the field stays empty and gets no bound.
TEST(DecimalFieldTest, PuttingATextInFiltersClampsAndShowsOneDecimal) {
    const PutCase cases[] = {
        {kPoint, "2.5", "2.5"},    {kPoint, "2", "2.0"},
        {kPoint, "12.0", "10.0"},  {kPoint, "-3", "0.0"},
        {kPoint, "1a.b5s", "1.5"}, {kPoint, "abc", ""},
        {kPoint, "", ""},          {kPoint, "1,5", "1.5"},
        {kComma, "2,5", "2,5"},    {kComma, "7,27 sec", "7,3"},
        {kComma, "2.5", "2,5"},    {kPoint, "3\xC2\xBD", "3.0"},
    };
    for (const PutCase& c : cases) {
        DecimalField field(kResponseMinBounds, c.format);
        field.putText(QString::fromUtf8(c.put));
        EXPECT_EQ(field.text(), c.shown) << c.put;
    }
}

// Either separator is accepted and turned into the field's own, but only once: in "1.2,3" the
// comma is refused and 1.23 remains. Neither the two decimals nor the out-of-range -0.5 is
// corrected during typing.
TEST(DecimalFieldTest, TypedCharactersThatCannotBelongToANumberAreRefused) {
    const PutCase cases[] = {
        {kPoint, "a1b.5c", "1.5"}, {kPoint, "1,5", "1.5"},    {kComma, "1,5", "1,5"},
        {kComma, "1.5", "1,5"},    {kPoint, "1.2,3", "1.23"}, {kPoint, "-0.5", "-0.5"},
        {kPoint, "x y+z!", ""},
    };
    for (const PutCase& c : cases) {
        DecimalField field(kRefreshDelayBounds, c.format);
        QTest::keyClicks(&field, c.put);
        EXPECT_EQ(field.text(), c.shown) << c.put;
    }
}

TEST(DecimalFieldTest, AChangedTextSaysWhyAndAnEmptiedOneShowsTheValueInForce) {
    DecimalField field(kRefreshDelayBounds, kPoint);
    // Supplies the value that an emptied field names in its placeholder and its note.
    field.ValueInForce = [] { return 0.8L; };
    QStringList notes;
    QObject::connect(&field, &DecimalField::settled,
                     [&notes](const QString& note) { notes << note; });

    field.putText("9");
    EXPECT_EQ(field.text(), "5.0");
    field.putText("2.5");
    field.putText("");
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(field.placeholderText(), "0.8");
    field.putText("1,5");
    EXPECT_EQ(field.placeholderText(), "") << "a number needs no placeholder";
    // One note for each of the four putText() calls, in order. A text taken over unchanged, here
    // 2.5, reports an empty note, so a listener can clear an earlier message.
    EXPECT_EQ(notes, QStringList({"5.0 s in force: 9 is above the highest value", "",
                                  "0.8 s stays in force: the field is empty",
                                  "1.5 s in force: \",\" read as the decimal separator \".\""}));
}

TEST(DecimalFieldTest, APastedTextLosesItsForeignCharacters) {
    DecimalField field(kResponseMaxBounds, kPoint);
    field.putText("4.0");
    field.selectAll();
    QApplication::clipboard()->setText("about 2.5 s");
    field.paste();
    // Some platforms have no working clipboard. If the text does not read back, the paste proves
    // nothing and the test is skipped.
    if (QApplication::clipboard()->text() != "about 2.5 s") {
        GTEST_SKIP() << "no clipboard on this platform";
    }
    EXPECT_EQ(field.text(), "2.5");
}

TEST(DecimalFieldTest, LeavingTheFieldAppliesTheBounds) {
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new DecimalField(kRefreshDelayBounds, kComma);
    // A second field gives the focus somewhere to go. The layout hands both fields to the window,
    // which deletes them.
    auto* next = new DecimalField(kRefreshDelayBounds, kComma);
    layout->addWidget(field);
    layout->addWidget(next);
    window.show();
    // A widget gets the keyboard focus only in the active window, and without focus there would be
    // no leaving to test.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());

    QTest::keyClicks(field, "9");
    EXPECT_EQ(field->text(), "9") << "typing alone changes nothing";
    next->setFocus();
    EXPECT_EQ(field->text(), "5,0");

    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "0,05");
    // Return settles the text without moving the focus: 0,05 lies below the lowest value and
    // becomes 0,2.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "0,2");

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    next->setFocus();
    EXPECT_EQ(field->text(), "") << "an emptied field stays empty";
}

TEST(DecimalFieldTest, ReturnInAFieldOfTheDialogDoesNotCloseIt) {
    // A dialog's push buttons would take Return from a field and press "Save / Close".
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new DecimalField(kRefreshDelayBounds, kPoint);
    layout->addWidget(field);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QTest::keyClicks(field, "7");
    // Return still has to settle the text, so 7 comes down to the highest value, 5.0.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "5.0");
}

} // namespace
