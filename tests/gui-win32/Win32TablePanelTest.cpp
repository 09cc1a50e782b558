// The table panel's real controls: its layout, the card boxes' text, fonts and colours per
// character, the status line (also counting down to a click), the on/off button (which
// cancels a click it interrupts) and the removal of a panel.
#include "PanelHostWindow.h"
#include "Win32WindowReading.h"

#include "../../tools/dorvane-win32/WindowPicture.h"
#include "cards/Deck.h"
#include "common/IniFile.h"
#include "gui-win32/Win32ColorPanel.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32PanelHost.h"
#include "gui-win32/Win32TablePanel.h"
#include "monitor/MansionSite.h"
#include "support/AutoplayLampCases.h"
#include "support/FakeTableWindows.h"
#include "support/MansionChatPage.h"
#include "support/MonitorTestEnvironment.h"
#include "support/PanelKeyCases.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
// The suits as the boxes may show them: the symbol font's codes 167..170 (reached at U+F000 +
// code), or the Unicode suit characters where the "Symbol" font has only those.
constexpr wchar_t kClub = 0xF0A7;
constexpr wchar_t kDiamond = 0xF0A8;
constexpr wchar_t kHeart = 0xF0A9;
constexpr wchar_t kSpade = 0xF0AA;

// Accepts either form of the same suit: for kHeart both 0xF0A9 and 0x2665 pass, while 0x2663, the
// club, does not. A code that is not one of the four suits has to match exactly.
bool sameSuit(wchar_t shown, wchar_t symbolCode) {
    const std::map<wchar_t, wchar_t> unicode = {
        {kClub, 0x2663}, {kDiamond, 0x2666}, {kHeart, 0x2665}, {kSpade, 0x2660}};
    const auto it = unicode.find(symbolCode);
    return shown == symbolCode || (it != unicode.end() && shown == it->second);
}

// Each call deals from a fresh deck, so a card used in one call can be asked for again in the
// next, as the flop's cards are for the river.
CardSet cards(const std::vector<std::string>& texts) {
    CardDeck deck;
    CardSet set;
    for (const std::string& text : texts) {
        cardSetAdd(set, deck.dealCard(text));
    }
    return set;
}

// Window has to be declared before view: members are built in that order and destroyed in reverse,
// so the host exists when the panel is created and still exists when the panel is removed.
struct PanelFixture : testing::Test {
    PanelFixture() : view(Window.Host->createPanel("Table 938344", 1)) {}

    // EnumChildWindows also visits the children of children, which GetDlgItem does not, so a
    // control is found however deep it sits in the panel's strips. The callback has no captures
    // and gets its state through the LPARAM. The first match ends the search; without one the
    // result is null.
    static HWND findIn(HWND parent, int id) {
        struct Find {
            int Id;
            HWND Found;
        } find{id, nullptr};
        EnumChildWindows(
            parent,
            [](HWND window, LPARAM state) -> BOOL {
                auto* f = reinterpret_cast<Find*>(state);
                if (GetDlgCtrlID(window) == f->Id) {
                    f->Found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&find));
        return find.Found;
    }

    PanelHostWindow Window;
    std::unique_ptr<ITablePanelView> view;
};

// What one character of a rich edit box must look like. A card takes two of these, its rank and
// then its suit, and an undealt board card takes one.
struct ExpectedChar {
    wchar_t Code;
    const wchar_t* Face; // nullptr: the box's base face
    LONG HeightTwips;
    bool Bold;
    bool Red;
};

// Checks text and formatting one character at a time. The length comes first, so that a short text
// does not lead to reading positions that are not there. A failed length check leaves only this
// function, and the calling test goes on.
void expectShown(HWND box, const std::vector<ExpectedChar>& expected, const char* what) {
    ASSERT_EQ(richEditText(box).size(), expected.size()) << what;
    const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ShownChar shown = richEditChar(box, static_cast<int>(i));
        const ExpectedChar& want = expected[i];
        // kClub is the lowest of the four suit codes and the rank letters lie far below it, so
        // this comparison alone tells a suit from a letter.
        if (want.Code >= kClub) {
            EXPECT_TRUE(sameSuit(shown.Code, want.Code)) << what << " position " << i;
        } else {
            EXPECT_EQ(shown.Code, want.Code) << what << " position " << i;
        }
        // A suit the "Symbol" font cannot draw is a Unicode suit in Arial.
        const wchar_t* base = want.Code >= kClub && !symbolFontHasSuits() ? L"Arial" : L"Symbol";
        EXPECT_EQ(shown.Face, std::wstring(want.Face != nullptr ? want.Face : base))
            << what << " position " << i;
        EXPECT_EQ(shown.HeightTwips, want.HeightTwips) << what << " position " << i;
        EXPECT_EQ(shown.Bold, want.Bold) << what << " position " << i;
        // Black characters are compared with the system's window text colour and not with a fixed
        // black, so the check also holds under another colour scheme.
        EXPECT_EQ(shown.Color, want.Red ? kRed : windowText) << what << " position " << i;
    }
}

// Rank letters: Arial 8 points bold; glyphs: the symbol face at 9 points; the base font is
// the symbol face 12 pixels high (180 twips, as 9 points).
ExpectedChar rank(wchar_t letter, bool red) {
    return {letter, L"Arial", 160, true, red};
}
// A point is 20 twips, so 9 points give 180 here and 8 points give the rank letter's 160.
ExpectedChar glyph(wchar_t code, bool red) {
    return {code, nullptr, 180, false, red};
}
// A placeholder for a card not dealt yet. It looks the same as a black suit glyph but stands
// alone, without a rank letter before it.
ExpectedChar plain(wchar_t code) {
    return {code, nullptr, 180, false, false};
}

} // namespace

TEST_F(PanelFixture, LaysOutTheStripsAndBoxesAtTheirSizes) {
    struct Case {
        int Id;
        RECT Place;
    };
    constexpr LONG w = PanelHostWindow::kPanelWidth;
    // Each place is relative to the window's own parent, which is why the on/off button is at 0,0
    // inside its holder. The strips of 14, 18 and 14 pixels add up to the panel's 46, from 1 to 47
    // in the host.
    const std::vector<Case> cases = {
        {IDC_PANEL, {1, 1, w + 1, 47}},
        {IDC_PANEL_TITLE_STRIP, {0, 0, w, 14}},
        {IDC_PANEL_TITLE_LABEL, {0, 0, w - 14, 14}},
        {IDC_PANEL_TOGGLE_HOLDER, {w - 14, 0, w, 14}},
        {IDC_PANEL_ON_OFF, {0, 0, 14, 14}},
        {IDC_PANEL_CARDS_STRIP, {0, 14, w, 32}},
        {IDC_PANEL_HOLE_CARDS, {0, 0, 40, 18}},
        {IDC_PANEL_STATUS_STRIP, {0, 32, w, 46}},
        {IDC_PANEL_STATUS_BOX, {0, 0, w, 14}},
    };
    HWND panel = Window.Host->panels().at(0)->window();
    for (const Case& c : cases) {
        // The search covers only what lies below the panel, so the panel's own handle is used for
        // its own entry.
        HWND window = c.Id == IDC_PANEL ? panel : findIn(panel, c.Id);
        ASSERT_NE(window, nullptr) << c.Id;
        const RECT place = placeInParent(window);
        EXPECT_EQ(place.left, c.Place.left) << c.Id;
        EXPECT_EQ(place.top, c.Place.top) << c.Id;
        EXPECT_EQ(place.right, c.Place.right) << c.Id;
        EXPECT_EQ(place.bottom, c.Place.bottom) << c.Id;
    }
    EXPECT_EQ(WindowText(findIn(panel, IDC_PANEL_TITLE_LABEL)), "Table 938344");
    EXPECT_EQ(colorPanelLookOf(panel).Color, RGB(192, 220, 192));
    EXPECT_EQ(colorPanelLookOf(findIn(panel, IDC_PANEL_TITLE_LABEL)).Color, RGB(128, 0, 0));
    EXPECT_EQ(WindowText(findIn(panel, IDC_PANEL_ON_OFF)), "OnOff");
}

TEST_F(PanelFixture, HoleCardsShowRankLettersAndGlyphsWithRedHeartsAndDiamonds) {
    HWND box = findIn(Window.Host->panels().at(0)->window(), IDC_PANEL_HOLE_CARDS);
    view->showHoleCards(cards({"ah", "ks"}));
    expectShown(box,
                {rank(L'A', true), glyph(kHeart, true), rank(L'K', false), glyph(kSpade, false)},
                "ace of hearts, king of spades");
    // A new pair replaces the old one's formatting too.
    view->showHoleCards(cards({"tc", "9s"}));
    expectShown(box,
                {rank(L'T', false), glyph(kClub, false), rank(L'9', false), glyph(kSpade, false)},
                "ten of clubs, nine of spades");
    view->clearHoleCards();
    EXPECT_EQ(richEditText(box), L"");
    // An empty set must leave the box as empty as clearHoleCards() does, with no placeholder,
    // unlike the board before the flop.
    view->showHoleCards(CardSet{});
    EXPECT_EQ(richEditText(box), L"");
}

TEST_F(PanelFixture, BoardShowsPlaceholdersBeforeTheFlopAndFormatsTheDealtStreets) {
    HWND box = findIn(Window.Host->panels().at(0)->window(), IDC_PANEL_BOARD_CARDS);
    view->showBoard(CardSet{}, HandPhase::PreFlop);
    // The parentheses make five copies of one placeholder, one character for each board card still
    // to come.
    expectShown(box, std::vector<ExpectedChar>(5, plain(kClub)), "before the flop");
    // Three dealt cards take two characters each and the two missing ones take one each, 8 in all.
    // On the river the placeholders are gone and five cards make 10.
    view->showBoard(cards({"7d", "7c", "2s"}), HandPhase::Flop);
    expectShown(box,
                {rank(L'7', true), glyph(kDiamond, true), rank(L'7', false), glyph(kClub, false),
                 rank(L'2', false), glyph(kSpade, false), plain(kClub), plain(kClub)},
                "flop 7d 7c 2s");
    view->showBoard(cards({"7d", "7c", "2s", "qh", "jd"}), HandPhase::River);
    expectShown(box,
                {rank(L'7', true), glyph(kDiamond, true), rank(L'7', false), glyph(kClub, false),
                 rank(L'2', false), glyph(kSpade, false), rank(L'Q', true), glyph(kHeart, true),
                 rank(L'J', true), glyph(kDiamond, true)},
                "river");
}

TEST_F(PanelFixture, StatusBoxShowsExactlyTheOneLineInNavyArialNarrow) {
    HWND box = findIn(Window.Host->panels().at(0)->window(), IDC_PANEL_STATUS_BOX);
    view->showStatus("53/169 - 69.23% - Take over!");
    EXPECT_EQ(richEditText(box), L"53/169 - 69.23% - Take over!");
    const ShownChar first = richEditChar(box, 0);
    EXPECT_EQ(first.Face, L"Arial Narrow");
    EXPECT_EQ(first.Color, RGB(0, 0, 128));
    // A shorter line after a longer one shows that the text is replaced: nothing of the first line
    // may remain behind it.
    view->showStatus("Not In Hand");
    EXPECT_EQ(richEditText(box), L"Not In Hand");
    view->clearStatus();
    EXPECT_EQ(richEditText(box), L"");
}

TEST_F(PanelFixture, TheOnOffButtonStartsUpAndSwitchesAutoplay) {
    HWND button = findIn(Window.Host->panels().at(0)->window(), IDC_PANEL_ON_OFF);
    EXPECT_FALSE(view->isAutoplayOn());
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_TRUE(view->isAutoplayOn());
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_FALSE(view->isAutoplayOn());
}

// The button as it draws itself, read back pixel by pixel.
TEST_F(PanelFixture, TheOnOffButtonLooksAsInEveryEdition) {
    HWND button = findIn(Window.Host->panels().at(0)->window(), IDC_PANEL_ON_OFF);
    RECT area;
    GetClientRect(button, &area);
    ASSERT_EQ(area.right, 14);
    ASSERT_EQ(area.bottom, 14);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made to match the screen and not the new memory DC, which starts out with a
    // monochrome bitmap and would yield another one, losing the colours to be checked.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (const auto& pixel : autoplay_lamp_cases::kLampPixels) {
        // BM_SETCHECK changes only how the button looks. It sends no click to the parent, so
        // autoplay is not switched by the drawing.
        SendMessageA(button, BM_SETCHECK, pixel.On ? BST_CHECKED : BST_UNCHECKED, 0);
        // Has the button paint into the memory DC, so the pixels do not depend on the window being
        // on screen or uncovered.
        SendMessageA(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        const COLORREF shown = GetPixel(dc, pixel.X, pixel.Y);
        EXPECT_EQ(shown, RGB(pixel.Red, pixel.Green, pixel.Blue))
            << pixel.On << " at " << pixel.X << "," << pixel.Y << ": " << GetRValue(shown) << ","
            << GetGValue(shown) << "," << GetBValue(shown);
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(PanelFixture, PanelsStackFromTheTopAndCloseUpWhenOneIsRemoved) {
    // Numbers after the fixture's, as the panels stand by their tables' numbers.
    auto second = Window.Host->createPanel("Table 938345", 2);
    auto third = Window.Host->createPanel("Table 938346", 3);
    ASSERT_EQ(Window.Host->panelCount(), 3);
    // Looks the panel up anew at each call, so the same index can give another panel, in another
    // place, after a removal.
    const auto top = [&](int index) {
        return placeInParent(Window.Host->panels().at(index)->window()).top;
    };
    // A panel is 46 pixels high and the first one starts at 1, which puts the next two at 47 and
    // 93.
    EXPECT_EQ(top(0), 1);
    EXPECT_EQ(top(1), 47);
    EXPECT_EQ(top(2), 93);
    HWND secondWindow = Window.Host->panels().at(1)->window();
    // Giving up the view is what removes the panel. Its window is destroyed at once, and the third
    // panel moves from 93 up to 47.
    second.reset();
    EXPECT_FALSE(IsWindow(secondWindow));
    ASSERT_EQ(Window.Host->panelCount(), 2);
    EXPECT_EQ(Window.Host->panels().at(1)->title(), "Table 938346");
    EXPECT_EQ(top(1), 47);
}

// A monitor waiting out its response time counts down on the panel's status line; pressing
// the panel's on/off button meanwhile cancels the click.
TEST_F(PanelFixture, TheStatusLineCountsDownAndTheOnOffButtonCancelsTheClick) {
    using namespace std::chrono_literals;
    // The two rounds differ only in the press of the button during the countdown. The second round
    // shows that the click would have come without it.
    for (const bool switchedOff : {true, false}) {
        MonitorTestEnvironment local(HandOff::Inline);
        const auto tableWindow = addMansionTableWindow(local.Desktop, local.MansionProcess, "T");
        addActionButtons(local.Desktop, tableWindow.Table, false);
        MansionSite monitor(local.Env);
        monitor.TableWindow = tableWindow.Table;
        local.prepareForDirectUse(monitor);
        // The monitor owns its panel's view, as the fixture owns the one for "Table 938344", so
        // two panels stand in the host during each round.
        monitor.Panel = Window.Host->createPanel("T", tableWindow.Table);
        // Its place among the panels follows its title: found by it.
        HWND panel = nullptr;
        for (Win32TablePanel* shown : Window.Host->panels()) {
            if (shown->title() == "T") {
                panel = shown->window();
            }
        }
        ASSERT_NE(panel, nullptr);
        HWND button = findIn(panel, IDC_PANEL_ON_OFF);
        SendMessageA(button, BM_CLICK, 0, 0); // autoplay on
        local.Clock.scriptRandom({0.2});      // 1400 ms with the default 1 to 3 seconds
        local.showPage(monitor, tableWindow.Chat,
                       MansionChatPage().gameStart(41).HoleCards("9s", "5d").Html());

        // Must come before the worker starts; otherwise it could get through its waiting time
        // before the countdown has been read.
        local.Clock.holdSleeps();
        std::atomic<bool> done = false;
        // The monitor's own thread; its panel calls reach the windows through this thread's
        // message loop.
        std::thread worker([&] {
            monitor.processChat();
            done = true;
        });
        // Pumping messages while waiting is essential: the worker's calls to the panel's windows
        // are carried out by this thread, and a plain wait would leave both threads waiting for
        // each other.
        ASSERT_TRUE(PumpUntil([&] { return local.Clock.heldSleepers() > 0; }, 10s));
        HWND status = findIn(panel, IDC_PANEL_STATUS_BOX);
        // At this point the worker is held in its sleep with the full 1400 ms still ahead, so the
        // status line stands still and can be compared exactly.
        EXPECT_EQ(richEditText(status), L"Fold in 1.4 s") << switchedOff;
        if (switchedOff) {
            SendMessageA(button, BM_CLICK, 0, 0);
        }
        local.Clock.releaseHeldSleeps();
        // The worker may still update the panel on its way out, so messages are pumped until it
        // has finished. Only then can join() wait without blocking a call that needs this thread.
        EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 10s));
        worker.join();
        EXPECT_EQ(local.Desktop.Clicks().size(), switchedOff ? 0u : 1u) << switchedOff;
        // The countdown text has the form "Fold in 1.4 s", so no " in " may be left on the status
        // line, whether the click was made or cancelled.
        EXPECT_EQ(richEditText(status).find(L" in "), std::wstring::npos) << switchedOff;
        // Removes the round's panel while the monitor and its environment still exist, and leaves
        // no other panel titled "T" for the next round to find.
        monitor.Panel.reset();
    }
}

namespace {

TEST(Win32PanelHostTest, PanelsStandByTheirTablesKindAndNumberWithTheKindBesideTheTitle) {
    PanelHostWindow window;
    const std::map<WindowHandle, std::string> windowTitles = {
        {1, "CDPoker - Rio"},
        {2, "Tournament 5123 - $5 Sit & Go NL Hold'em"},
        {3, "Table 938344 - $0.10/$0.25 NL Hold'em"},
        {4, "Table 99 - $1/$2 NL Hold'em"},
    };
    // Set before the first panel is created, as the window titles decide each panel's group and
    // kind. The lookup throws for a table number that is not in the map.
    window.Host->TableWindowTitle = [&windowTitles](WindowHandle table) {
        return windowTitles.at(table);
    };
    std::vector<std::unique_ptr<ITablePanelView>> panels;
    // Created in another order than the one expected from the top. Cash tables come first, then
    // the tournament, then the room that is only watched. Table 99 stands before Table 938344
    // because numbers are compared; as text, "Table 938344" would come first.
    panels.push_back(window.Host->createPanel("none", 1));
    panels.push_back(window.Host->createPanel("Tournament 5123", 2));
    panels.push_back(window.Host->createPanel("Table 938344", 3));
    panels.push_back(window.Host->createPanel("Table 99", 4));
    std::vector<std::string> shown;
    int expectedTop = 1;
    for (Win32TablePanel* panel : window.Host->panels()) {
        EXPECT_EQ(placeInParent(panel->window()).top, expectedTop) << panel->title();
        expectedTop += Win32TablePanel::kPanelHeight;
        // GetDlgItem finds direct children only, so the path goes level by level: panel, title
        // strip, title label and then the kind label inside it. A panel without a kind label
        // counts as an empty kind.
        HWND title =
            GetDlgItem(GetDlgItem(panel->window(), IDC_PANEL_TITLE_STRIP), IDC_PANEL_TITLE_LABEL);
        HWND kind = GetDlgItem(title, IDC_PANEL_KIND_LABEL);
        shown.push_back(panel->title() + "|" +
                        (kind != nullptr ? colorPanelLookOf(kind).Caption : std::string()));
        if (kind != nullptr) {
            // At the title's right end, inside its box.
            RECT titleBox{};
            GetClientRect(title, &titleBox);
            EXPECT_EQ(placeInParent(kind).right, titleBox.right) << panel->title();
        }
    }
    // The tournament's title says its kind already.
    EXPECT_EQ(shown, (std::vector<std::string>{"Table 99|cash", "Table 938344|cash",
                                               "Tournament 5123|", "none|watch only"}));
}

} // namespace

namespace {

// Panels the user arranges through their context menu, the order kept in a settings file.
class ArrangedPanels : public testing::Test {
protected:
    // The IniFile member is only given its path before this body runs; the folder exists by the
    // time a panel is moved and the order is written.
    ArrangedPanels() { std::filesystem::create_directories(m_folder); }
    // The overload with an error code is used because an exception must not leave a destructor. A
    // folder that cannot be removed is simply left behind.
    ~ArrangedPanels() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The main window's panels in a run that reads the order from the file.
    struct Run {
        // The order file is set before any panel opens, so panels are placed by the saved order
        // from the start. The handler below captures this object, so a Run must stay where it was
        // built and not be copied or moved.
        explicit Run(IniFile& file) {
            // Table number 9 gets the room's title and so joins the watch-only group. All other
            // numbers get an empty title, so their panels are placed by their own titles.
            window.Host->TableWindowTitle = [](WindowHandle table) {
                return table == 9 ? std::string("CDPoker - Rio") : std::string();
            };
            window.Host->rememberOrderIn(file);
            // The menu's items as shown ("-" for grayed) and the point it opens at; then the
            // command the test chose.
            window.Host->ChooseFromMenu = [this](HMENU menu, POINT at) {
                // Replaced at each opening, so the list shows the last menu only. Separators are
                // left out, which keeps the expected lists to the commands themselves.
                items.clear();
                for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                    char text[64] = {};
                    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
                    if ((state & MF_SEPARATOR) == 0) {
                        items.push_back(std::string((state & MF_GRAYED) != 0 ? "-" : "") + text);
                    }
                }
                openedAt = at;
                // Plays the user's part: the stored command is returned as though it had been
                // picked, and 0 means the menu was left without a choice.
                return choice;
            };
        }
        // The views are kept by title because a panel lives only as long as its view. Opening a
        // title a second time would drop the earlier panel.
        void open(const std::vector<std::string>& titles) {
            for (const std::string& title : titles) {
                views[title] = window.Host->createPanel(title, title == "none" ? 9 : 1);
            }
        }
        HWND panelOf(const std::string& title) const {
            for (Win32TablePanel* panel : window.Host->panels()) {
                if (panel->title() == title) {
                    return panel->window();
                }
            }
            return nullptr;
        }
        // A right click on the panel's title, as the system reports it to the title's window.
        void rightClickTitle(const std::string& title, UINT command) {
            HWND label = GetDlgItem(GetDlgItem(panelOf(title), IDC_PANEL_TITLE_STRIP),
                                    IDC_PANEL_TITLE_LABEL);
            ASSERT_NE(label, nullptr) << title;
            // WM_CONTEXTMENU carries screen coordinates, so a point just inside the label is
            // converted first.
            POINT at{5, 5};
            ClientToScreen(label, &at);
            // Must be set before the message is sent, because the menu opens and the command is
            // carried out inside SendMessage.
            choice = command;
            SendMessageA(label, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(label),
                         MAKELPARAM(at.x, at.y));
        }
        // The titles from the top, checking that the panels stand edge to edge.
        std::vector<std::string> titlesFromTheTop() const {
            std::vector<std::pair<LONG, std::string>> shown;
            for (Win32TablePanel* panel : window.Host->panels()) {
                shown.emplace_back(placeInParent(panel->window()).top, panel->title());
            }
            std::sort(shown.begin(), shown.end());
            std::vector<std::string> titles;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                EXPECT_EQ(shown[i].first, 1 + static_cast<LONG>(i) * Win32TablePanel::kPanelHeight);
                titles.push_back(shown[i].second);
            }
            return titles;
        }

        PanelHostWindow window;
        // Declared after the window so that the views, and with them the panels, are destroyed
        // before their host.
        std::map<std::string, std::unique_ptr<ITablePanelView>> views;
        std::vector<std::string> items;
        POINT openedAt{};
        UINT choice = 0;
    };

    // Declared before m_file, which takes its path from it. The random number in the name keeps
    // test programs that run at the same time out of each other's files.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() /
        ("dorvane-win32-panel-order-" + std::to_string(std::random_device{}()));
    IniFile m_file{m_folder / "dorvane.ini"};
};

TEST_F(ArrangedPanels, TheContextMenuMovesAPanelWithinItsGroup) {
    Run run(m_file);
    run.open({"Table 2", "none", "Tournament 3", "Table 1"});
    ASSERT_EQ(run.titlesFromTheTop(),
              (std::vector<std::string>{"Table 1", "Table 2", "Tournament 3", "none"}));
    // A move is grayed when it would take the panel past the end of its group. Tournament 3 cannot
    // go down although "none" stands below it, and "none" is alone in its group, so neither move
    // is offered.
    const struct {
        const char* panel;
        std::vector<std::string> items;
    } menus[] = {
        {"Table 1", {"-Move &up", "Move &down", "&Restore default order"}},
        {"Table 2", {"Move &up", "Move &down", "&Restore default order"}},
        // The last automated table does not go among the watch-only room's, nor they up.
        {"Tournament 3", {"Move &up", "-Move &down", "&Restore default order"}},
        {"none", {"-Move &up", "-Move &down", "&Restore default order"}},
    };
    for (const auto& m : menus) {
        run.rightClickTitle(m.panel, 0);
        EXPECT_EQ(run.items, m.items) << m.panel;
    }
    EXPECT_EQ(run.titlesFromTheTop(),
              (std::vector<std::string>{"Table 1", "Table 2", "Tournament 3", "none"}))
        << "no command chosen, nothing moves";
    // Two moves take Tournament 3 past Table 2 and Table 1 to the top. Table 2, now last of the
    // three, then goes up past Table 1. Tournaments and cash tables can thus be mixed by hand,
    // though the default order keeps them apart.
    run.rightClickTitle("Tournament 3", Win32PanelHost::kMoveUp);
    run.rightClickTitle("Tournament 3", Win32PanelHost::kMoveUp);
    run.rightClickTitle("Table 2", Win32PanelHost::kMoveUp);
    EXPECT_EQ(run.titlesFromTheTop(),
              (std::vector<std::string>{"Tournament 3", "Table 2", "Table 1", "none"}));
    // The titles are saved from top to bottom with a bar between them, including the watch-only
    // room, which was not moved.
    EXPECT_EQ(m_file.readString("Program", "PanelOrder", ""), "Tournament 3|Table 2|Table 1|none");
}

TEST_F(ArrangedPanels, TheNextRunShowsTheOrderAndDefaultOrderUndoesIt) {
    {
        // The first run ends with this block, so the next one can know the order only from the
        // file, which holds "Table 3|Table 1|Table 2" by then.
        Run first(m_file);
        first.open({"Table 1", "Table 2", "Table 3"});
        first.rightClickTitle("Table 3", Win32PanelHost::kMoveUp);
        first.rightClickTitle("Table 3", Win32PanelHost::kMoveUp);
        ASSERT_EQ(first.titlesFromTheTop(),
                  (std::vector<std::string>{"Table 3", "Table 1", "Table 2"}));
    }
    Run next(m_file);
    // Table 2 is not open this time; Table 4 is new and goes by its number.
    next.open({"none", "Table 4", "Table 1", "Table 3"});
    // Table 3 and Table 1 follow the saved order. Table 4 is not in it and takes its place after
    // Table 1, and "none" stays last although it was opened first.
    EXPECT_EQ(next.titlesFromTheTop(),
              (std::vector<std::string>{"Table 3", "Table 1", "Table 4", "none"}));
    // Moves Table 4 above Table 1 while Table 2 is closed. Saving the new order must not drop the
    // closed table's place, which the next step needs.
    next.rightClickTitle("Table 4", Win32PanelHost::kMoveUp);
    next.open({"Table 2"}); // back after Table 1, where it was left
    EXPECT_EQ(next.titlesFromTheTop(),
              (std::vector<std::string>{"Table 3", "Table 4", "Table 1", "Table 2", "none"}));
    // The command is given on the watch-only panel, yet it puts back the order of all groups, not
    // just its own.
    next.rightClickTitle("none", Win32PanelHost::kRestoreDefaultOrder);
    EXPECT_EQ(next.titlesFromTheTop(),
              (std::vector<std::string>{"Table 1", "Table 2", "Table 3", "Table 4", "none"}));
    // The fallback "?" tells a value stored as empty from one that was never written: restoring
    // the default order clears the entry.
    EXPECT_EQ(m_file.readString("Program", "PanelOrder", "?"), "");
}

TEST_F(ArrangedPanels, TheKeyboardOpensTheMenuAtThePanelFromItsOnOffButton) {
    Run run(m_file);
    run.open({"Table 1", "Table 2"});
    HWND panel = run.panelOf("Table 2");
    HWND button = nullptr;
    // Each panel hands out its on/off button, the control that holds the keyboard focus for the
    // panel.
    for (Win32TablePanel* p : run.window.Host->panels()) {
        if (p->window() == panel) {
            button = p->onOffButton();
        }
    }
    ASSERT_NE(button, nullptr);
    // Shift+F10 or the menu key on the focused button: the system's request without a point,
    // passed up by the button's default handling.
    POINT corner{0, Win32TablePanel::kPanelHeight};
    ClientToScreen(panel, &corner);
    run.choice = Win32PanelHost::kMoveUp;
    // An LPARAM of -1 is how Windows marks a request from the keyboard. With no mouse position to
    // go by, the menu opens at the panel's lower left corner.
    SendMessageA(button, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(button), static_cast<LPARAM>(-1));
    EXPECT_EQ(run.openedAt.x, corner.x);
    EXPECT_EQ(run.openedAt.y, corner.y);
    EXPECT_EQ(run.titlesFromTheTop(), (std::vector<std::string>{"Table 2", "Table 1"}));
}

TEST_F(ArrangedPanels, ARefusedWriteIsShownAndTheMoveStands) {
    // A plain file now has the name the settings path needs for a folder, so nothing can be
    // written below it. The temporary stream closes, and the file is complete, at the end of this
    // statement.
    std::ofstream(m_folder / "blocker") << "not a folder";
    IniFile blocked(m_folder / "blocker" / "dorvane.ini");
    Run run(blocked);
    std::vector<std::string> shown;
    run.window.Host->OrderRefused = [&shown](const std::string& message) {
        shown.push_back(message);
    };
    run.open({"Table 1", "Table 2"});
    run.rightClickTitle("Table 2", Win32PanelHost::kMoveUp);
    // The panels change places on screen even though the new order could not be saved; only the
    // next run would not know of it.
    EXPECT_EQ(run.titlesFromTheTop(), (std::vector<std::string>{"Table 2", "Table 1"}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Unable to write to"), std::string::npos) << shown[0];
}

TEST_F(ArrangedPanels, AContextMenuOutsideThePanelsIsLeftToTheWindow) {
    Run run(m_file);
    run.open({"Table 1"});
    // False tells the window procedure that the host did not take the message. Neither a null
    // handle nor a window outside the panels may open a menu, which the empty item list confirms.
    EXPECT_FALSE(run.window.Host->onContextMenu(nullptr, static_cast<LPARAM>(-1)));
    EXPECT_FALSE(run.window.Host->onContextMenu(GetDesktopWindow(), static_cast<LPARAM>(-1)));
    EXPECT_TRUE(run.items.empty());
}

} // namespace

// The panels' keys as the program's message loop hands them to the host before dispatching.
class PanelKeys : public ArrangedPanels {
protected:
    // Three panels in a shown window, with their keys sent through a message loop like the
    // program's. They are opened out of order and stand as Table 1, 2, 3.
    struct KeyedRun : Run {
        explicit KeyedRun(IniFile& file) : Run(file) {
            open({"Table 2", "Table 3", "Table 1"});
            // Focus frames are checked with IsWindowVisible, which is false for any control as
            // long as the top-level window is hidden.
            ShowWindow(GetAncestor(panelOf("Table 1"), GA_ROOT), SW_SHOW);
            // Counts the menus opened: a key's release must not open a second one.
            window.Host->ChooseFromMenu = [this, choose = window.Host->ChooseFromMenu](HMENU menu,
                                                                                       POINT at) {
                ++menusOpened;
                // The captured copy was taken before the assignment, so this calls the handler set
                // by Run and not this one again. Items, point and choice are therefore still
                // recorded.
                return choose(menu, at);
            };
        }
        int menusOpened = 0;
        Win32TablePanel* panelNamed(std::string_view title) const {
            for (Win32TablePanel* panel : window.Host->panels()) {
                if (panel->title() == title) {
                    return panel;
                }
            }
            return nullptr;
        }
        std::string focusedTitle() const {
            const Win32TablePanel* focused = window.Host->focusedPanel();
            return focused != nullptr ? focused->title() : std::string("(none)");
        }
        // The key as the system queues it for the window with the focus, pressed and released
        // with Shift and Alt as given, then the queue's messages handed on as the program does.
        void press(UINT key, bool shift, bool alt) {
            // SetKeyboardState changes this thread's own table of pressed keys, which GetKeyState
            // reads. The high bit, 0x80, marks a key as held down; the other keys keep the state
            // they had.
            BYTE state[256] = {};
            GetKeyboardState(state);
            state[VK_SHIFT] = shift ? 0x80 : 0;
            state[VK_MENU] = alt ? 0x80 : 0;
            SetKeyboardState(state);
            // Windows reports F10, and any key pressed with Alt, as a system key. With the
            // ordinary messages, Alt+Up or Shift+F10 would not reach the code that has to handle
            // them.
            const bool system = alt || key == VK_F10;
            // Bit 29 of the LPARAM says that Alt was down. Bits 30 and 31, added for the release,
            // say that the key was down before and is now going up; the 1 is the repeat count.
            const LPARAM context = alt ? LPARAM{1} << 29 : 0;
            // Read once, before either message is posted, so the release goes to the window that
            // had the focus at the press, even if the press moves the focus.
            HWND target = GetFocus();
            PostMessageA(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1 | context);
            PostMessageA(target, system ? WM_SYSKEYUP : WM_KEYUP, key,
                         1 | context | (LPARAM{3} << 30));
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                // The host sees each message first, and one that it takes is not dispatched. The
                // button would otherwise act on the same key as well.
                if (!window.Host->translateKey(message)) {
                    TranslateMessage(&message);
                    DispatchMessageA(&message);
                }
            }
            // Lets go of both keys so that they are not still held down for the next press, or for
            // another test on this thread.
            state[VK_SHIFT] = 0;
            state[VK_MENU] = 0;
            SetKeyboardState(state);
        }
    };

    // A settings file of its own for each run, so that no run starts from another's order.
    std::filesystem::path freshFile() {
        return m_folder / ("keys-" + std::to_string(++m_files) + ".ini");
    }

private:
    int m_files = 0;
};

// Translates the shared case table's keys, which are not tied to Windows, into virtual key codes.
// A value outside the list gives 0.
UINT virtualKey(panel_key_cases::Key key) {
    using panel_key_cases::Key;
    switch (key) {
    case Key::Tab:
        return VK_TAB;
    case Key::Up:
        return VK_UP;
    case Key::Down:
        return VK_DOWN;
    case Key::F10:
        return VK_F10;
    case Key::Menu:
        return VK_APPS;
    }
    return 0;
}

// Runs the shared table of key cases, each with a new file and new panels, so a case starts from
// the default order whatever the one before it did.
TEST_F(PanelKeys, EachKeyMovesTheFocusOrThePanelOrOpensItsMenu) {
    for (const auto& c : panel_key_cases::kPanelKeys) {
        const std::string name = std::string(c.FocusedBefore) + " key " +
                                 std::to_string(static_cast<int>(c.Pressed)) +
                                 (c.Shift ? " +shift" : "") + (c.Alt ? " +alt" : "");
        IniFile file{freshFile()};
        KeyedRun run(file);
        ASSERT_EQ(run.titlesFromTheTop(),
                  (std::vector<std::string>{"Table 1", "Table 2", "Table 3"}));
        Win32TablePanel* before = run.panelNamed(c.FocusedBefore);
        ASSERT_NE(before, nullptr) << name;
        SetFocus(before->onOffButton());
        ASSERT_EQ(run.focusedTitle(), c.FocusedBefore) << name;

        run.press(virtualKey(c.Pressed), c.Shift, c.Alt);
        EXPECT_EQ(run.titlesFromTheTop(),
                  (std::vector<std::string>(c.OrderAfter.begin(), c.OrderAfter.end())))
            << name;
        EXPECT_EQ(run.focusedTitle(), c.FocusedAfter) << name;
        // One menu at most for a press and release together. The menu's choice is left at 0, so
        // opening it must not change the order checked above.
        EXPECT_EQ(run.menusOpened, c.OpensMenu ? 1 : 0) << name;
        if (c.OpensMenu) {
            POINT corner{0, Win32TablePanel::kPanelHeight};
            // The menu belongs to the panel that has the focus once the key is handled, and opens
            // at that panel's lower left corner, as on a direct menu request.
            ClientToScreen(run.panelOf(std::string(c.FocusedAfter)), &corner);
            EXPECT_EQ(run.openedAt.x, corner.x) << name;
            EXPECT_EQ(run.openedAt.y, corner.y) << name;
        }
        // A move made from the keyboard is remembered as one made through the menu.
        std::string expectedOrder;
        // When the panels end in their default order nothing is expected in the file. Otherwise
        // the titles are joined with bars, so moving Table 2 to the top gives "Table 2|Table
        // 1|Table 3".
        if (c.OrderAfter != panel_key_cases::kOrder) {
            for (const std::string_view title : c.OrderAfter) {
                expectedOrder += (expectedOrder.empty() ? "" : "|") + std::string(title);
            }
        }
        EXPECT_EQ(file.readString("Program", "PanelOrder", ""), expectedOrder) << name;
    }
}

TEST_F(PanelKeys, TabFromTheWindowReachesTheFirstOrLastPanelAndKeysElsewhereAreLeft) {
    IniFile file{freshFile()};
    KeyedRun run(file);
    HWND root = GetAncestor(run.panelOf("Table 1"), GA_ROOT);
    // The focus is on the top-level window and so on none of the panels. Tab enters the row from
    // the top and Shift+Tab from the bottom.
    SetFocus(root);
    run.press(VK_TAB, false, false);
    EXPECT_EQ(run.focusedTitle(), "Table 1");
    SetFocus(root);
    run.press(VK_TAB, true, false);
    EXPECT_EQ(run.focusedTitle(), "Table 3");
    // A key for another window, or a plain letter, is not the panels' to take.
    const struct {
        // In turn: Tab for a window outside the host, Tab with no window at all, a letter on a
        // panel's own button, and the wrong kind of message with Tab's code. Each goes straight to
        // translateKey, without the queue.
        HWND window;
        UINT message;
        WPARAM key;
    } others[] = {{GetDesktopWindow(), WM_KEYDOWN, VK_TAB},
                  {nullptr, WM_KEYDOWN, VK_TAB},
                  {run.window.Host->panels().at(0)->onOffButton(), WM_KEYDOWN, 'U'},
                  {run.window.Host->panels().at(0)->onOffButton(), WM_CHAR, VK_TAB}};
    for (const auto& other : others) {
        MSG message{};
        message.hwnd = other.window;
        message.message = other.message;
        message.wParam = other.key;
        EXPECT_FALSE(run.window.Host->translateKey(message)) << other.key;
    }
    EXPECT_EQ(run.titlesFromTheTop(), (std::vector<std::string>{"Table 1", "Table 2", "Table 3"}));
}

// The frame around the focused panel: only once the keyboard has been used, as Windows shows
// focus cues; a click's focus leaves the panel as it was.
TEST_F(PanelKeys, TheFocusFrameShowsAfterKeyboardUseOnly) {
    IniFile file{freshFile()};
    KeyedRun run(file);
    Win32TablePanel* first = run.panelNamed("Table 1");
    Win32TablePanel* second = run.panelNamed("Table 2");
    // The frame is made of four thin windows, one for each edge, and they must be shown or hidden
    // together. The result is also compared with what the panel itself reports.
    const auto frameShown = [](const Win32TablePanel* panel) {
        int visible = 0;
        for (int i = 0; i < 4; ++i) {
            visible += IsWindowVisible(panel->focusCueEdges()[i]) != FALSE ? 1 : 0;
        }
        EXPECT_TRUE(visible == 0 || visible == 4) << panel->title();
        EXPECT_EQ(visible == 4, panel->showsFocusCue()) << panel->title();
        return visible == 4;
    };
    // The focus a click gives the on/off button.
    SetFocus(first->onOffButton());
    ASSERT_EQ(run.focusedTitle(), "Table 1");
    // The panel has the focus, but no key has been used yet, so no frame is drawn.
    EXPECT_FALSE(frameShown(first));

    // One key press does two things: it moves the focus to Table 2 and turns the focus cues on for
    // the checks that follow.
    run.press(VK_TAB, false, false);
    ASSERT_EQ(run.focusedTitle(), "Table 2");
    EXPECT_TRUE(frameShown(second));
    EXPECT_FALSE(frameShown(first));
    // The pictures are made only when this variable names a folder; without it the block is
    // skipped and no real menu opens.
    if (const char* folder = std::getenv("DORVANE_SCREENSHOTS")) {
        const std::string error =
            saveWindowPicture(GetAncestor(second->window(), GA_ROOT),
                              std::filesystem::path(folder) / "Win32PanelFocus.png");
        EXPECT_EQ(error, "");
        // The panel's menu as the system shows it, pictured by a timer in the menu's own loop.
        static HWND pictured = nullptr;
        static std::filesystem::path menuPicture;
        pictured = GetAncestor(second->window(), GA_ROOT);
        menuPicture = std::filesystem::path(folder) / "Win32PanelMenu.png";
        // Replaces the recording handler with one that shows a real menu. It has no captures, and
        // neither has the timer's callback, which Windows calls as a plain function; this is why
        // the window and path above are static.
        run.window.Host->ChooseFromMenu = [](HMENU menu, POINT at) {
            // TrackPopupMenu does not return until the menu closes, but its own message loop still
            // runs timers. After 300 ms this one takes the picture and ends the menu, so nobody
            // has to click.
            const UINT_PTR timer = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR self, DWORD) {
                // Once: the picture lets the window paint, which runs timers again.
                KillTimer(nullptr, self);
                (void)saveWindowPicture(pictured, menuPicture);
                EndMenu();
            });
            TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, pictured, nullptr);
            // Covers a menu that closed before the timer fired, which would otherwise go off later
            // without a menu to picture. If it has fired already, this call does nothing.
            KillTimer(nullptr, timer);
            // Reports that no command was chosen, so the panels keep their order for the checks
            // below.
            return UINT{0};
        };
        run.press(VK_APPS, false, false);
        EXPECT_TRUE(std::filesystem::exists(menuPicture));
        EXPECT_EQ(run.focusedTitle(), "Table 2");
    }
    // The frame lies on the panel's own edges, in dots of black and white.
    const struct {
        int edge;
        RECT place;
    } edges[] = {{0, {0, 0, PanelHostWindow::kPanelWidth, 1}},
                 {1,
                  {0, Win32TablePanel::kPanelHeight - 1, PanelHostWindow::kPanelWidth,
                   Win32TablePanel::kPanelHeight}},
                 {2, {0, 0, 1, Win32TablePanel::kPanelHeight}},
                 {3,
                  {PanelHostWindow::kPanelWidth - 1, 0, PanelHostWindow::kPanelWidth,
                   Win32TablePanel::kPanelHeight}}};
    for (const auto& e : edges) {
        HWND edge = second->focusCueEdges()[e.edge];
        const RECT place = placeInParent(edge);
        EXPECT_EQ(place.left, e.place.left) << e.edge;
        EXPECT_EQ(place.top, e.place.top) << e.edge;
        EXPECT_EQ(place.right, e.place.right) << e.edge;
        EXPECT_EQ(place.bottom, e.place.bottom) << e.edge;
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap =
            CreateCompatibleBitmap(screen, place.right - place.left, place.bottom - place.top);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageA(edge, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        // An edge one pixel wide runs downwards, so its second dot is at 0,1; for the other two it
        // is at 1,0.
        const bool vertical = place.right - place.left == 1;
        const COLORREF firstDot = GetPixel(dc, 0, 0);
        const COLORREF nextDot = GetPixel(dc, vertical ? 0 : 1, vertical ? 1 : 0);
        // The two neighbours must differ and each must be black or white, so together the checks
        // prove one dot of each colour without fixing which comes first.
        EXPECT_NE(firstDot, nextDot) << e.edge;
        for (const COLORREF dot : {firstDot, nextDot}) {
            EXPECT_TRUE(dot == RGB(0, 0, 0) || dot == RGB(255, 255, 255)) << e.edge;
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // The frame follows the focus, whichever way it goes next; a mouse click on the frame
    // reaches the control below it.
    SetFocus(first->onOffButton());
    // The focus is set directly this time, yet the frame shows, because the earlier Tab has
    // already turned the cues on for the whole window.
    EXPECT_TRUE(frameShown(first));
    EXPECT_FALSE(frameShown(second));
    EXPECT_EQ(SendMessageA(first->focusCueEdges()[0], WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    // With the focus on the window itself no panel has it, so the frame goes away although the
    // cues are still turned on.
    SetFocus(GetAncestor(first->window(), GA_ROOT));
    EXPECT_FALSE(frameShown(first));

    // The system's UI state, as Windows hands it to every control of the window, hides the
    // cues again or shows them.
    SetFocus(second->onOffButton());
    ASSERT_TRUE(frameShown(second));
    // Setting UISF_HIDEFOCUS hides the cues and clearing it shows them. Ending on true after false
    // also proves that they can be hidden a second time.
    for (const bool hide : {true, false, true}) {
        for (const Win32TablePanel* panel : {first, second}) {
            SendMessageA(panel->onOffButton(), WM_UPDATEUISTATE,
                         MAKEWPARAM(hide ? UIS_SET : UIS_CLEAR, UISF_HIDEFOCUS), 0);
        }
        EXPECT_EQ(frameShown(second), !hide) << hide;
        // Clearing the hide flag must not draw a frame on a panel without the focus, so Table 1
        // stays bare in all three rounds.
        EXPECT_FALSE(frameShown(first)) << hide;
    }
}
