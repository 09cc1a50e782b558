// The chat as the table windows show it: suit pictures turned into symbols, no picture left
// to load, and the room handing out only the end of a page, cut at a line, or what was
// written after the part a view shows.
#include "gui/simdesktop/ChatDisplay.h"

#include "SimDesktopSteps.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

const std::string kFolder = "file:///C:/Documents%20and%20Settings/All%20Users/"
                            "Application%20Data/MANSION/Villa/images/";

std::string picture(const std::string& file) {
    return "<IMG src=\"" + kFolder + file + "\" align=absMiddle>";
}

QString shownText(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

struct DisplayCase {
    const char* Name;
    std::string Html;
    QString Text;
};

TEST(ChatDisplayTest, ShowsSuitPicturesAsSymbolsAndDropsOtherPictures) {
    const DisplayCase cases[] = {
        {"hole cards",
         "<DIV><FONT color=#000080>DEALER: Your hole cards are A" + picture("suit_spade.png") +
             " 10" + picture("suit_heart.png") + "</FONT></DIV>\r\n",
         QStringLiteral("DEALER: Your hole cards are A\u2660 10\u2665")},
        {"every suit",
         "<DIV>DEALER: The flop is 2" + picture("suit_club.png") + " 7" +
             picture("suit_diamond.png") + " 9" + picture("suit_heart.png") + "</DIV>\r\n",
         QStringLiteral("DEALER: The flop is 2\u2663 7\u2666 9\u2665")},
        {"lower-case tag, other quotes",
         "<div>K<img align=absMiddle src='" + kFolder + "suit_spade.png'></div>",
         QStringLiteral("K\u2660")},
        {"a picture that is no suit", "<DIV>gg " + picture("smiley.gif") + "</DIV>",
         QStringLiteral("gg ")},
        {"player text that only looks like a picture",
         "<DIV><B>eve:</B> A&lt;IMG src=\"suit_spade.png\"&gt;</DIV>",
         QStringLiteral("eve: A<IMG src=\"suit_spade.png\">")},
        {"the client's code page", "<DIV>\x80 5 \xe9t\xe9</DIV>",
         QStringLiteral("\u20ac 5 \u00e9t\u00e9")},
        {"two lines", "<DIV>one</DIV>\r\n<DIV>two</DIV>\r\n", QStringLiteral("one\ntwo")},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString html = chatDisplayHtml(c.Html);
        EXPECT_FALSE(html.contains(QStringLiteral("<img"), Qt::CaseInsensitive));
        EXPECT_EQ(shownText(html), c.Text);
    }
}

TEST(ChatDisplayTest, RedSuitsAreRedAndBlackSuitsAreNot) {
    // Appended, not prefixed: GCC 12 at -O3 takes a prefix insert for an overlapping copy.
    std::string redCard = "A";
    redCard += picture("suit_diamond.png");
    std::string blackCard = "A";
    blackCard += picture("suit_club.png");
    const QString red = chatDisplayHtml(redCard);
    const QString black = chatDisplayHtml(blackCard);
    QTextDocument document;
    document.setHtml(red);
    QTextCursor cursor(&document);
    cursor.setPosition(2); // after the diamond
    EXPECT_EQ(cursor.charFormat().foreground().color().red(), 0xc8);
    document.setHtml(black);
    cursor = QTextCursor(&document);
    cursor.setPosition(2);
    EXPECT_NE(cursor.charFormat().foreground().color().red(), 0xc8);
}

TEST(ChatDisplayTest, RoomHandsOutTheEndOfAPageFromALineStart) {
    RoomHarness harness;
    ASSERT_TRUE(harness.stepFor([&] { return harness.Table().HandsDealt >= 2; }, 600000));
    const std::string page = harness.Html();
    ASSERT_GT(page.size(), 3000u);

    EXPECT_EQ(harness.Room->chatTail(1, page.size()), page);
    EXPECT_EQ(harness.Room->chatTail(1, page.size() + 100), page);

    for (const std::size_t limit : {std::size_t{2000}, std::size_t{1001}, page.size() - 1}) {
        SCOPED_TRACE(limit);
        const std::string tail = harness.Room->chatTail(1, limit);
        ASSERT_FALSE(tail.empty());
        EXPECT_LE(tail.size(), limit);
        EXPECT_EQ(tail.rfind("<DIV>", 0), 0u) << tail.substr(0, 40);
        EXPECT_EQ(page.substr(page.size() - tail.size()), tail);
        // Only the part of a line that did not fit is left out.
        const std::size_t cut = page.size() - tail.size();
        EXPECT_EQ(page.rfind('\n', cut - 1), cut - 1);
        EXPECT_EQ(page.find('\n', page.size() - limit - 1), cut - 1);
    }
}

TEST(ChatDisplayTest, RoomHandsAViewWhatWasWrittenSinceItsPartOrThePagesEndAfresh) {
    RoomOptions options = RoomHarness::smallRoom();
    options.MaxPageChars = 6000; // forgets its front every few hands
    RoomHarness harness(options);
    ASSERT_TRUE(harness.stepFor([&] { return harness.Table().HandsDealt >= 1; }, 600000));
    const ChatUpdate first = harness.Room->chatSince(1, std::nullopt, 1000);
    EXPECT_TRUE(first.Whole);
    EXPECT_EQ(first.Html, harness.Room->chatTail(1, 1000));
    ASSERT_FALSE(first.Html.empty());

    // Followed event by event, the appended parts continue the view's text exactly.
    std::string shown = first.Html;
    std::uint64_t end = first.End;
    int appended = 0;
    ASSERT_TRUE(harness.stepFor(
        [&] {
            const ChatUpdate update = harness.Room->chatSince(1, end, 1000);
            const std::string page = harness.Html();
            if (update.Whole) {
                shown = update.Html;
                EXPECT_EQ(update.Html, harness.Room->chatTail(1, 1000));
            } else {
                appended += update.Html.empty() ? 0 : 1;
                EXPECT_EQ(update.End - end, update.Html.size());
                EXPECT_LE(update.Html.size(), 1000u);
                shown += update.Html;
            }
            end = update.End;
            const std::size_t common = std::min(shown.size(), page.size());
            EXPECT_EQ(shown.substr(shown.size() - common), page.substr(page.size() - common));
            return harness.Table().HandsDealt >= 12 || ::testing::Test::HasFailure();
        },
        3600000));
    EXPECT_GT(appended, 50);
    ASSERT_GT(end, harness.Html().size()); // the page has forgotten its front

    // A view from before what the page still holds, or one asking past the page's end,
    // starts afresh; so does one that would get more than it may show.
    for (const std::uint64_t stale : {std::uint64_t{0}, end + 1}) {
        const ChatUpdate update = harness.Room->chatSince(1, stale, 1000);
        EXPECT_TRUE(update.Whole) << stale;
        EXPECT_EQ(update.Html, harness.Room->chatTail(1, 1000));
        EXPECT_EQ(update.End, end);
    }
    EXPECT_TRUE(harness.Room->chatSince(1, end - 1001, 1000).Whole);
    const ChatUpdate nothingNew = harness.Room->chatSince(1, end, 1000);
    EXPECT_FALSE(nothingNew.Whole);
    EXPECT_EQ(nothingNew.Html, "");

    ASSERT_TRUE(harness.Room->closeTable(1));
    const ChatUpdate closed = harness.Room->chatSince(1, end, 1000);
    EXPECT_TRUE(closed.Whole);
    EXPECT_EQ(closed.Html, "");
}

TEST(ChatDisplayTest, RoomGivesNothingForAnUnknownTableOrWhenNoLineFits) {
    RoomHarness harness;
    harness.runFor(5000);
    EXPECT_EQ(harness.Room->chatTail(0, 1000), "");
    EXPECT_EQ(harness.Room->chatTail(2, 1000), "");
    EXPECT_EQ(harness.Room->chatTail(1, 5), "");
}

} // namespace
