// Driving a simulated room to the moments the table-window tests look at.
#pragma once

#include "sim/RoomHarness.h"

#include <QString>

#include <ostream>

// Steps to the user's next turn at the table where checking is allowed (or, with canCheck
// false, where the user faces a bet), checking or calling through the other turns.
inline bool stepToTurn(RoomHarness& harness, bool canCheck, int table = 1) {
    for (int turns = 0; turns < 200; ++turns) {
        if (!harness.stepFor([&] { return harness.HeroToAct(table); }, 600000)) {
            return false;
        }
        const TableView view = harness.Table(table);
        if (view.HeroCanCheck == canCheck) {
            return true;
        }
        harness.Room->UserAct(table, {view.HeroCanCheck ? MoveKind::Check : MoveKind::Call, 0});
    }
    return false;
}

// A card as a reader expects it: rank letter ("T" for ten) and suit symbol.
inline QString expectedCard(Card card) {
    static const QString ranks = QStringLiteral("23456789TJQKA");
    static const QString suits = QStringLiteral("\u2663\u2666\u2665\u2660");
    return QString(ranks[CardValue(card) - 2]) +
           QString(suits[static_cast<qsizetype>(cardSuitCode(card))]);
}

// Lets test failures print Qt strings as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
