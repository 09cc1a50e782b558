// Where the dealer's lines begin on a Mansion chat page.
//
// A dealer line is the text "DEALER: " where a line of the page begins, with nothing but
// white space (blanks, line breaks, "&nbsp;") and the dealer's own inline markup (opening
// <FONT ...> or <SPAN ...> tags) between the line's start and that text. A line begins at
// the start of the page, right after <BR>, or right after a block element's opening or
// closing tag (<DIV>, </DIV>, <P>, <LI>, <TR>, ...). The room writes its dealer lines as
// "<DIV><FONT color=#000080>DEALER: ...</FONT></DIV>"; a browser control's own serialisation
// of the page may put line breaks between the elements, or write bare lines after <BR>.
//
// A player's line begins with the player's name in bold ("<DIV><B>name:</B> text</DIV>"): its
// text follows </B> and its name follows <B>, neither of which starts a line, and the room
// escapes what players type and are called, so their lines hold no tags of their own. So
// nothing a player types, and no name a player takes ("DEALER", "DEALER: x folds"), is read
// as the dealer's.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr std::string_view kDealerPrefix = "DEALER: ";

// Whether position at of text (where the dealer's text is to begin) starts a dealer line.
// textStartIsLineStart says whether the first character of text begins a line: true for a
// current game cut at its verified start line, or for a whole page; false for a page's last
// characters, whose first one may lie anywhere in a line.
bool startsDealerLine(std::string_view text, std::size_t at, bool textStartIsLineStart);

// The first position at or after from where the text of a line may begin: past the white
// space after the start of text or after a tag's ">". Positions found this way are the only
// ones where startsDealerLine can be true; npos when there is none.
inline std::size_t nextLineTextStart(std::string_view text, std::size_t from);

// The first position at or after at that is not white space.
std::size_t skipLineBlanks(std::string_view text, std::size_t at);

// Inline: a pass looks at every ">" of its page, and most are followed by text at once.
inline std::size_t nextLineTextStart(std::string_view text, std::size_t from) {
    std::size_t at = 0;
    if (from > 0) {
        const std::size_t markup = text.find('>', from - 1);
        if (markup == std::string_view::npos) {
            return markup;
        }
        at = markup + 1;
    }
    if (at < text.size()) {
        const char c = text[at];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '&') {
            return at;
        }
    }
    return skipLineBlanks(text, at);
}
