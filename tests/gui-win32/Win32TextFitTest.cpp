// Every fixed text of the windows fits its box in the font the control really gets from the
// system's font mapper (under Wine a stand-in of another width may take a face's place):
// each status line a panel can show, the rank chart's heading and the setup dialog's lines.
#include "PanelHostWindow.h"

#include "cards/HandEvaluator.h"
#include "cards/HandNames.h"
#include "common/NumberFormat.h"
#include "gui-win32/DialogLayout.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32RankChart.h"
#include "gui-win32/Win32RichText.h"
#include "gui-win32/Win32SettingsResources.h"
#include "gui-win32/Win32SetupDialog.h"
#include "monitor/RankTable.h"
#include "monitor/TableInfo.h"
#include "settings/SettingsForm.h"
#include "support/RecordingUserOutput.h"

#include <richedit.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The width of the text in the font, in pixels.
int textWidth(HFONT font, const std::wstring& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

std::string faceOf(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return face;
}

// The width an edit control or rich edit box lays its lines out in.
int formattingWidth(HWND box) {
    RECT area = {};
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    return area.right - area.left;
}

// Every line the status box can show: each class's rank and strength with each status word
// (and with none), each hand name the evaluator can give, and the words of no hand.
std::vector<std::string> everyStatusLine() {
    std::set<std::string> lines = {kStatusNotInHand};
    const NumberFormat format;
    for (std::uint32_t high = 1; high <= 13; ++high) {
        for (std::uint32_t low = 1; low <= high; ++low) {
            for (const std::uint32_t lowSuit : {0u, 1u}) {
                if (high == low && lowSuit == 0) {
                    continue; // a pair needs two suits
                }
                CardSet hole;
                cardSetAdd(hole, makeCard(high, 0));
                cardSetAdd(hole, makeCard(low, lowSuit));
                ROddsCalculator odds;
                buildRankTable(odds.Ranks);
                rateHand(odds, hole, format);
                const std::string start = std::to_string(std::llround(odds.HandRank)) + "/169 - " +
                                          formatShortestNumber(odds.Strength, format) + "%";
                lines.insert(start);
                for (const char* word : {kStatusTakeOver, kStatusIllPlay, kStatusFolded}) {
                    lines.insert(start + " - " + word);
                }
            }
        }
    }
    // Every class of five cards: each multiset of ranks in mixed suits, and each set of five
    // ranks in one suit.
    R5CardHand hand;
    for (std::uint32_t a = 1; a <= 13; ++a) {
        for (std::uint32_t b = a; b <= 13; ++b) {
            for (std::uint32_t c = b; c <= 13; ++c) {
                for (std::uint32_t d = c; d <= 13; ++d) {
                    for (std::uint32_t e = d; e <= 13; ++e) {
                        if (a == e) {
                            continue; // five of a kind
                        }
                        const std::uint32_t ranks[5] = {a, b, c, d, e};
                        for (std::uint32_t i = 0; i < 5; ++i) {
                            hand.Cards[i] = makeCard(ranks[i], i % 4);
                        }
                        a5CardEvaluate(hand);
                        lines.insert(a5CardGetHandName(hand));
                        if (a < b && b < c && c < d && d < e) {
                            for (Card& card : hand.Cards) {
                                card = makeCard(cardRankCode(card), 2);
                            }
                            a5CardEvaluate(hand);
                            lines.insert(a5CardGetHandName(hand));
                        }
                    }
                }
            }
        }
    }
    return {lines.begin(), lines.end()};
}

TEST(Win32TextFit, EveryStatusLineFitsThePanelsStatusBox) {
    PanelHostWindow window;
    auto view = window.Host->createPanel("Table 938344", 1);
    HWND host = nullptr;
    EnumWindows(
        [](HWND top, LPARAM found) -> BOOL {
            char name[64] = {};
            GetClassNameA(top, name, sizeof name);
            if (std::string(name) == "DorvanePanelTestWindow") {
                *reinterpret_cast<HWND*>(found) = top;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&host));
    ASSERT_NE(host, nullptr);
    HWND status = findControl(host, IDC_PANEL_STATUS_BOX);
    ASSERT_NE(status, nullptr);

    // The font the box draws its base text in, as the mapper realises it.
    CHARFORMAT2W base = {};
    base.cbSize = sizeof base;
    SendMessageW(status, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&base));
    HDC dc = GetDC(nullptr);
    const int pixels = MulDiv(base.yHeight, GetDeviceCaps(dc, LOGPIXELSY), 1440);
    ReleaseDC(nullptr, dc);
    HFONT font = CreateFontW(-pixels, 0, 0, 0, (base.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL,
                             FALSE, FALSE, FALSE, base.bCharSet, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, base.szFaceName);
    const int room = formattingWidth(status);
    std::string widest;
    int widestWidth = 0;
    for (const std::string& line : everyStatusLine()) {
        const int width = textWidth(font, ansiToWide(line));
        EXPECT_LE(width, room) << '"' << line << "\" in " << faceOf(font);
        if (width > widestWidth) {
            widest = line;
            widestWidth = width;
        }
    }
    DeleteObject(font);
    RecordProperty("widest",
                   widest + ": " + std::to_string(widestWidth) + " of " + std::to_string(room));

    // The box itself shows the widest line whole: its last character ends inside the box.
    view->showStatus(widest);
    const LRESULT last = SendMessageW(status, EM_POSFROMCHAR, widest.size() - 1, 0);
    const LRESULT end = SendMessageW(status, EM_POSFROMCHAR, widest.size(), 0);
    const LRESULT first = SendMessageW(status, EM_POSFROMCHAR, 0, 0);
    RECT client = {};
    GetClientRect(status, &client);
    EXPECT_GE(static_cast<short>(LOWORD(first)), 0) << widest;
    EXPECT_EQ(HIWORD(last), HIWORD(first)) << widest << " wraps";
    if (end != -1) {
        EXPECT_LE(static_cast<short>(LOWORD(end)), client.right) << widest;
    }
}

// Each of an edit control's first lines fits the width it lays lines out in, in the
// control's font, trailing blanks included (Wine's edit control breaks a line before a blank
// that does not fit), and the control shows it as one line.
void expectLinesFit(HWND edit, const std::vector<std::string>& lines) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    const int room = formattingWidth(edit);
    testing::Test::RecordProperty("room", room);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        EXPECT_LE(textWidth(font, ansiToWide(lines[line])), room)
            << '"' << lines[line] << "\" in " << faceOf(font);
        const LRESULT start = SendMessageA(edit, EM_LINEINDEX, line, 0);
        EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, start, 0),
                  static_cast<LRESULT>(lines[line].size()))
            << "line " << line << " broken: \"" << lines[line] << '"';
    }
}

TEST(Win32TextFit, TheRankChartsLinesFitItsWindow) {
    Win32RankChart chart;
    expectLinesFit(GetDlgItem(chart.window(), IDC_HAND_RANKS_MEMO1), rankChartLines());
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A control's text on one line, in its own font, inside its client area less what its
// frame or check mark takes (a link's markup is not shown).
void expectCaptionFits(HWND control, int taken) {
    char caption[256] = {};
    GetWindowTextA(control, caption, sizeof caption);
    std::string text = caption;
    for (const std::string tag : {"<a>", "</a>"}) {
        if (const auto at = text.find(tag); at != std::string::npos) {
            text.erase(at, tag.size());
        }
    }
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr) << text;
    RECT client = {};
    GetClientRect(control, &client);
    EXPECT_LE(textWidth(font, ansiToWide(text)), client.right - taken)
        << '"' << text << "\" in " << faceOf(font);
}

class NoFilesShell : public IShell {
public:
    std::string shellFolderPath(int) override { return "C:\\Program Files\\"; }
    bool fileExists(const std::string&) override { return false; }
    void startProgram(const std::string&) override {}
    std::string openWebPage(const std::string&) override { return {}; }
};

TEST(Win32TextFit, TheSetupDialogsTextsFitTheirControls) {
    NoFilesShell shell;
    RecordingMessageBox messages;
    Win32SetupDialog dialog(shell, messages, "http://signup.example/", "http://www.dorvane.com/");
    // The question's lines are one line each, as written.
    expectLinesFit(GetDlgItem(dialog.window(), IDC_SETUP_MEMO1), linesOf(kSetupInstallQuestion));
    for (const int id :
         {IDC_SETUP_NOTE, IDC_SETUP_REGISTER, IDC_SETUP_FORUMS, IDC_SETUP_NEXT_RELEASE}) {
        expectCaptionFits(findControl(dialog.window(), id), 0);
    }
    expectCaptionFits(findControl(dialog.window(), IDC_SETUP_MANSION),
                      GetSystemMetrics(SM_CXMENUCHECK) + 4);
    for (const int id : {IDC_SETUP_BUTTON1, IDC_SETUP_BUTTON2, IDC_SETUP_BUTTON3, IDC_SETUP_BUTTON4,
                         IDC_SETUP_BUTTON5, IDC_SETUP_PRACTICE}) {
        expectCaptionFits(GetDlgItem(dialog.window(), id), 6);
    }
}

} // namespace
