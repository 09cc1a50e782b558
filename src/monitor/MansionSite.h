// The Mansion Poker adapter: reads the table's dealer chat, finds its action buttons and
// knows the user's nickname.
#pragma once

#include "monitor/TableMonitor.h"

#include <cstddef>
#include <string>

// Where extractCurrentGame cut a page: the current game's first character, and whether a
// start line is there.
struct CurrentGameCut {
    std::size_t Offset = 0;
    bool StartLineSeen = false;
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

private:
    // Set by extractCurrentGame: this pass's page held the start line of its current game.
    bool m_gameStartSeen = false;
    // The page extractCurrentGame cut last (over 10 characters), and where.
    std::string m_lastCutDocument;
    CurrentGameCut m_lastCut;
    // Scratch text of normalizeSuitImages's passes, kept so that its capacity is reused.
    std::string m_suitPassText;
};
