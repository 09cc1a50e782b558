// The Mansion Poker adapter: reads the table's dealer chat, finds its action buttons and
// knows the user's nickname.
#pragma once

#include "monitor/BrowserText.h"
#include "monitor/TableMonitor.h"

#include <cstddef>
#include <string>
#include <vector>

// Where extractCurrentGame cut a page: the current game's first character, and whether a
// start line is there.
struct CurrentGameCut {
    std::size_t Offset = 0;
    bool StartLineSeen = false;
};

// Where the dealer's lines of a game text begin, found in one scan and kept while the text
// stays the same: a pass asks one text for the hole cards, each street, the fold and the end
// of the hand.
struct DealerLineIndex {
    std::string Text;
    std::vector<std::size_t> Lines;
    bool Built = false;
    // The user's fold in Text, asked at every pass: whose, and whether it is there.
    std::string FoldOf;
    bool FoldChecked = false;
    bool FoldSeen = false;
};

class MansionSite : public TableMonitor {
public:
    using TableMonitor::TableMonitor;

    // Nickname (MansionNickname.cpp).
    void loadNickName() override;
    // Chat reader (MansionChatReader.cpp).
    void readDocumentText() override;
    WindowHandle findChatWindow(WindowHandle tableWindow) override;
    // Table controls (MansionControls.cpp).
    bool scanActionControls() override;
    bool newControlsShown() override;
    void lookAtEveryWindowNext() override { m_lookAtEveryWindow = true; }
    // Dealer-line parser (MansionChatParser.cpp).
    bool extractCurrentGame() override;
    std::string getErrorText() override;
    bool parseHandNumber() override;
    bool isNewHand() override;
    void checkOwnFold() override;
    void normalizeSuitImages() override;
    bool parseHoleCards() override;
    bool parseFlop() override;
    bool parseTurn() override;
    bool parseRiver() override;
    HandPhase latestStreetShown() const override;
    bool handOverShown() const override;

protected:
    bool chatShowsCurrentGame() const override { return m_gameStartSeen; }
    bool pageChangedThisPass() const override { return m_pageChanged; }

private:
    // Set by extractCurrentGame: this pass's page held the start line of its current game.
    bool m_gameStartSeen = false;
    // Set by extractCurrentGame: this pass's page differs from the one before.
    bool m_pageChanged = false;
    // The page extractCurrentGame cut last (over 10 characters), and where.
    std::string m_lastCutDocument = chatTextBuffer();
    CurrentGameCut m_lastCut;
    // Scratch text of normalizeSuitImages's passes, kept so that its capacity is reused.
    std::string m_suitPassText = chatTextBuffer();
    // The table's windows at the last look of newControlsShown, those of them hidden then, and
    // the look's scratch.
    std::vector<WindowHandle> m_windowsAtLastLook;
    std::vector<WindowHandle> m_hiddenAtLastLook;
    std::vector<WindowHandle> m_hiddenNow;
    bool m_lookAtEveryWindow = true;
    // The dealer's lines of Info.GameText (mutable: filled by the const questions too).
    mutable DealerLineIndex m_gameTextLines;
};
