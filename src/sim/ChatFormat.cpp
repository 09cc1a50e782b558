// Writing chat lines in the page formats of the simulated clients.
#include "sim/ChatFormat.h"

namespace {

// Rank codes 1..13 are the two .. the ace.
constexpr std::string_view kRankTexts[] = {"",  "2", "3",  "4", "5", "6", "7",
                                           "8", "9", "10", "J", "Q", "K", "A"};
// Indexed by suit code, as is kSuitLetters; the two tables must keep the same order.
constexpr std::string_view kSuitWords[] = {"club", "diamond", "heart", "spade"};
constexpr std::string_view kSuitLetters[] = {"c", "d", "h", "s"};

// Joins the pieces as plain text. With cdpoker a card is rank and suit letter, the ten being "T"
// ("Th"); without it only the rank text remains ("10"), because the Mansion page shows the suit as
// a picture.
std::string piecesText(const ChatLine& line, bool cdpoker) {
    std::string text;
    for (const ChatPiece& piece : line.Pieces) {
        if (piece.CardValue == kNoCard) {
            text += piece.Text;
        } else if (cdpoker) {
            const std::string rank = cardRankText(piece.CardValue);
            text += (rank == "10" ? std::string("T") : rank);
            const std::uint32_t suit = cardSuitCode(piece.CardValue);
            // A suit code outside the table adds no letter instead of reading past its end.
            text += suit < 4 ? kSuitLetters[suit] : "";
        } else {
            text += cardRankText(piece.CardValue);
        }
    }
    return text;
}

} // namespace

// Only backslashes and blanks are rewritten; every other character passes unchanged.
std::string ImageFolderUrl(std::string_view commonAppDataFolder) {
    std::string url;
    for (const char c : commonAppDataFolder) {
        if (c == '\\') {
            url += '/';
        } else if (c == ' ') {
            url += "%20";
        } else {
            url += c;
        }
    }
    // An empty folder stays empty, and a slash already at the end is not doubled.
    if (!url.empty() && url.back() != '/') {
        url += '/';
    }
    return url;
}

// The rank code indexes the table directly, so code 9 gives "10". Code 0 and codes above 13 give
// an empty text.
std::string cardRankText(Card card) {
    const std::uint32_t rank = cardRankCode(card);
    return rank < 14 ? std::string(kRankTexts[rank]) : std::string();
}

// The view refers to a string literal, so it stays valid after the call; it is empty for a suit
// code above 3.
std::string_view suitPictureName(Card card) {
    const std::uint32_t suit = cardSuitCode(card);
    return suit < 4 ? kSuitWords[suit] : std::string_view();
}

// The folder address is joined without a separator, so it must end in "/" as ImageFolderUrl leaves
// it.
std::string mansionCardHtml(Card card, std::string_view imageFolderUrl) {
    std::string html = cardRankText(card);
    html += "<IMG src=\"file:///";
    html += imageFolderUrl;
    html += "MANSION/Villa/images/suit_";
    html += suitPictureName(card);
    html += ".png\" align=absMiddle>";
    return html;
}

// Works in one pass over the input, so the "&" of an entity it has just written is not escaped
// again. Quotes are left alone, which suits text between tags.
std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string_view pageMarkupName(PageMarkup markup) {
    switch (markup) {
    case PageMarkup::Blocks:
        return "blocks";
    case PageMarkup::BreakFont:
        return "breakfont";
    case PageMarkup::BreakBare:
        return "breakbare";
    case PageMarkup::Indented:
        return "indented";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

// Builds the line's content first, the same for every markup, and then wraps it in the form asked
// for. ChatPage records the size of the result, so whatever is added here is counted when old
// lines are dropped.
std::string mansionLineHtml(const ChatLine& line, std::string_view imageFolderUrl,
                            PageMarkup markup) {
    std::string body;
    if (!line.FromDealer) {
        std::string text;
        // In a player's line only the pieces' texts count, so a card piece would show no picture.
        for (const ChatPiece& piece : line.Pieces) {
            text += piece.Text;
        }
        body = "<B>" + escapeHtml(line.Speaker) + ":</B> " + escapeHtml(text);
    } else {
        body = "DEALER: ";
        for (const ChatPiece& piece : line.Pieces) {
            if (piece.CardValue == kNoCard) {
                body += escapeHtml(piece.Text);
            } else {
                // The card is markup already and goes in unescaped; escaping it would show the tag
                // as text.
                body += mansionCardHtml(piece.CardValue, imageFolderUrl);
            }
        }
    }
    constexpr std::string_view kDealerFont = "<FONT color=#000080>";
    std::string html;
    switch (markup) {
    case PageMarkup::Blocks:
        html = "<DIV>";
        // The FONT element is opened and closed under the same FromDealer test, here and in the
        // other forms; changing one side alone would leave it unbalanced.
        if (line.FromDealer) {
            html += kDealerFont;
        }
        html += body;
        html += line.FromDealer ? "</FONT></DIV>\r\n" : "</DIV>\r\n";
        break;
    case PageMarkup::BreakFont:
        if (line.FromDealer) {
            html = kDealerFont;
        }
        html += body;
        html += line.FromDealer ? "</FONT><BR>\r\n" : "<BR>\r\n";
        break;
    case PageMarkup::BreakBare:
        // The dealer's colour is absent in this form, so the "DEALER: " prefix without bold is
        // what sets the line apart.
        html = body + "<BR>\r\n";
        break;
    case PageMarkup::Indented:
        html = "<DIV>\r\n";
        if (line.FromDealer) {
            html += kDealerFont;
            html += "\r\n  ";
        }
        html += body;
        html += line.FromDealer ? "</FONT></DIV>\r\n" : "</DIV>\r\n";
        break;
    }
    return html;
}

// ChatPage cuts its text by counting "\n", one for each line, so the line break written here must
// be the only one added.
std::string mansionLineText(const ChatLine& line) {
    if (!line.FromDealer) {
        return line.Speaker + ": " + piecesText(line, false) + "\r\n";
    }
    return "DEALER: " + piecesText(line, false) + "\r\n";
}

// ChatPage::append removes the last two characters before making HTML of this text, so it has to
// end in exactly "\r\n".
std::string cdPokerLineText(const ChatLine& line) {
    if (!line.FromDealer) {
        return line.Speaker + ": " + piecesText(line, true) + "\r\n";
    }
    return "Dealer: " + piecesText(line, true) + "\r\n";
}
