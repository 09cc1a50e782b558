#include "monitor/MansionDealerLines.h"

#include "common/text/AsciiText.h"

#include <array>

namespace {

// No tag a line starts with is longer; looking further back for a tag's "<" would only make
// a page of stray ">" characters slow.
constexpr std::size_t kLongestTag = 256;
// The dealer's markup is one font tag; a few nested inline tags are still plausibly its.
constexpr int kMostDealerTags = 4;

constexpr std::string_view kNoBreakSpace = "&nbsp;";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The elements whose tags end one line of the page and begin the next.
constexpr std::array<std::string_view, 14> kLineTags = {"BR",  "HR",     "DIV",        "P",   "LI",
                                                        "TR",  "TABLE",  "TBODY",      "UL",  "OL",
                                                        "PRE", "CENTER", "BLOCKQUOTE", "BODY"};
// The inline elements the dealer's text may sit in.
constexpr std::array<std::string_view, 2> kDealerTags = {"FONT", "SPAN"};

enum class TagKind { LineStart, DealerMarkup, Other };

// tag: what lies between "<" and ">".
TagKind classify(std::string_view tag) {
    const bool closing = !tag.empty() && tag.front() == '/';
    if (closing) {
        tag.remove_prefix(1);
    }
    std::size_t nameEnd = 0;
    while (nameEnd < tag.size() && !isBlank(tag[nameEnd]) && tag[nameEnd] != '/') {
        ++nameEnd;
    }
    const std::string_view name = tag.substr(0, nameEnd);
    for (const std::string_view lineTag : kLineTags) {
        if (equalsCaseless(name, lineTag)) {
            return TagKind::LineStart;
        }
    }
    if (!closing) {
        for (const std::string_view dealerTag : kDealerTags) {
            if (equalsCaseless(name, dealerTag)) {
                return TagKind::DealerMarkup;
            }
        }
    }
    return TagKind::Other;
}

// The start of the white space that ends at position end.
std::size_t blanksBefore(std::string_view text, std::size_t end) {
    for (;;) {
        if (end > 0 && isBlank(text[end - 1])) {
            --end;
        } else if (end >= kNoBreakSpace.size() &&
                   equalsCaseless(text.substr(end - kNoBreakSpace.size(), kNoBreakSpace.size()),
                                  kNoBreakSpace)) {
            end -= kNoBreakSpace.size();
        } else {
            return end;
        }
    }
}

std::size_t blanksAfter(std::string_view text, std::size_t at) {
    for (;;) {
        if (at >= text.size()) {
            return at;
        }
        if (isBlank(text[at])) {
            ++at;
        } else if (text[at] == '&' &&
                   equalsCaseless(text.substr(at, kNoBreakSpace.size()), kNoBreakSpace)) {
            at += kNoBreakSpace.size();
        } else {
            return at;
        }
    }
}

} // namespace

bool startsDealerLine(std::string_view text, std::size_t at, bool textStartIsLineStart) {
    if (at > text.size()) {
        return false;
    }
    std::size_t position = at;
    for (int dealerTags = 0;;) {
        position = blanksBefore(text, position);
        if (position == 0) {
            return textStartIsLineStart;
        }
        const std::size_t close = position - 1;
        if (text[close] != '>' || close == 0) {
            return false;
        }
        const std::size_t searchFrom = close > kLongestTag ? close - kLongestTag : 0;
        const std::size_t found = text.substr(searchFrom, close - searchFrom).rfind('<');
        if (found == std::string_view::npos) {
            return false;
        }
        const std::size_t open = searchFrom + found;
        if (text.substr(open, close - open).find('>') != std::string_view::npos) {
            return false;
        }
        switch (classify(text.substr(open + 1, close - open - 1))) {
        case TagKind::LineStart:
            return true;
        case TagKind::DealerMarkup:
            if (++dealerTags > kMostDealerTags) {
                return false;
            }
            position = open;
            break;
        case TagKind::Other:
            return false;
        }
    }
}

std::size_t skipLineBlanks(std::string_view text, std::size_t at) {
    return blanksAfter(text, at);
}
