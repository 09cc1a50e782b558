// Cards as the table windows show them: the rank letter and a Unicode suit symbol, hearts
// and diamonds in red, as rich text for labels.
#pragma once

#include "cards/Card.h"

#include <QString>

// "A", "K", "Q", "J", "T", "9" .. "2"; empty for no card.
QString cardRankLetter(Card card);
// "♣", "♦", "♥", "♠"; empty for a suit code outside 0..3.
QString cardSuitSymbol(Card card);
// True for hearts and diamonds.
bool isRedSuit(Card card);
// The suit symbol as rich text, coloured red for hearts and diamonds.
QString suitSymbolHtml(Card card);
// A face-up card on a white card face: rank letter and suit symbol.
QString cardFaceHtml(Card card);
// A face-down card: a blank card back.
QString cardBackHtml();
