// How the two simulated clients write chat lines into their pages. Mansion: body HTML as the
// embedded browser gives it, one DIV per line, the dealer's lines in a FONT element, each card
// as its rank text followed by a suit picture from the client's image folder, player chat
// HTML-escaped. CDPoker: plain text.
#pragma once

#include "cards/Card.h"
#include "sim/ChatLine.h"

#include <string>
#include <string_view>

// The common application-data folder as the chat's image addresses write it: "\" as "/",
// blanks as "%20", ending in "/". "C:\Documents and Settings\All Users\Application Data"
// gives "C:/Documents%20and%20Settings/All%20Users/Application%20Data/".
std::string ImageFolderUrl(std::string_view commonAppDataFolder);

// The client's rank text: "A", "K", "Q", "J", "10", "9" .. "2".
std::string cardRankText(Card card);
// The picture's suit word: "spade", "heart", "diamond", "club".
std::string_view suitPictureName(Card card);
// A card as the Mansion page shows it: rank text, then the suit picture, e.g.
// A<IMG src="file:///C:/.../MANSION/Villa/images/suit_spade.png" align=absMiddle>
std::string mansionCardHtml(Card card, std::string_view imageFolderUrl);

// The browser's escaping of text: "&", "<" and ">" as entities.
std::string escapeHtml(std::string_view text);

// How the browser control serialises the Mansion page's lines in its innerHTML. The client
// sends one form, but innerHTML is the control's own rendering of the page it built, and
// other versions of the control write other forms.
enum class PageMarkup {
    // <DIV><FONT color=#000080>DEALER: ..</FONT></DIV>   <DIV><B>eve:</B> hi</DIV>
    Blocks,
    // <FONT color=#000080>DEALER: ..</FONT><BR>          <B>eve:</B> hi<BR>
    BreakFont,
    // DEALER: ..<BR>                                     <B>eve:</B> hi<BR>
    BreakBare,
    // <DIV>\r\n<FONT color=#000080>\r\n  DEALER: ..</FONT></DIV>   <DIV>\r\n<B>eve:</B> hi</DIV>
    Indented,
};

// "blocks", "breakfont", "breakbare", "indented".
std::string_view pageMarkupName(PageMarkup markup);

// One line of the Mansion page's body HTML, ending in "\r\n" (Indented lines hold line
// breaks of their own).
std::string mansionLineHtml(const ChatLine& line, std::string_view imageFolderUrl,
                            PageMarkup markup = PageMarkup::Blocks);
// The same line as the body's innerText shows it (pictures give no text), ending in "\r\n".
std::string mansionLineText(const ChatLine& line);
// One line of the CDPoker chat text ("Dealer: The flop is 9h Qs 2c"), ending in "\r\n".
std::string cdPokerLineText(const ChatLine& line);
