/*
 * Paints a TableScene into a device context with plain GDI calls. paintTableFelt works from back
 * to front: felt, oval table, board and pot, seats, then the user's cards, so later shapes cover
 * earlier ones. Places are given for a table of 800 by 380 and go through scaled(), while cards,
 * seat boxes and fonts keep fixed pixel sizes. Pens, brushes and fonts are held by GdiObject for
 * the length of a block, and the block's end restores what the device context had before.
 */
#include "sim/win32/TablePainter.h"

#include <array>
#include <cctype>
#include <vector>

namespace {

constexpr COLORREF kFelt = RGB(0, 96, 48);
constexpr COLORREF kTable = RGB(0, 128, 64);
constexpr COLORREF kRail = RGB(96, 56, 24);
constexpr COLORREF kSeatBox = RGB(24, 24, 24);
constexpr COLORREF kToActFrame = RGB(255, 215, 0);
constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr int kCardWidth = 30;
constexpr int kCardHeight = 40;

// Seat places round the table: 0 at the bottom, then clockwise, as centres in a table of
// 800 by 380; scaled to the client area.
constexpr std::array<POINT, 6> kSeatPlaces = {
    {{400, 338}, {140, 285}, {140, 75}, {400, 38}, {660, 75}, {660, 285}}};

// Owns one GDI object and keeps it selected in the device context for its lifetime. SelectObject
// swaps only the object of the same kind, so a brush and a pen can be held side by side. Objects
// of one kind must end in the reverse order of their creation, which block scope gives, or an
// outer object would restore the wrong one.
class GdiObject {
public:
    GdiObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_object(object) {
        m_old = SelectObject(dc, object);
    }
    ~GdiObject() {
        // The old object goes back first: GDI does not properly delete a pen, brush or font that
        // is still selected in a device context.
        SelectObject(m_dc, m_old);
        DeleteObject(m_object);
    }
    // A copy would restore and delete the same handle a second time.
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_object;
    HGDIOBJ m_old;
};

HFONT font(const char* face, int height, bool bold, BYTE charset = DEFAULT_CHARSET) {
    // The negative height asks for the height of the characters themselves; a positive one would
    // mean the cell with its internal leading, and give smaller letters.
    return CreateFontA(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, charset,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face);
}

// Draws one line in whichever font the caller has selected. The transparent mode keeps the felt or
// box visible behind the letters, and DT_NOPREFIX shows an "&" in a player's name instead of
// underlining the next letter. Text colour and background mode stay set in the device context
// afterwards.
void text(HDC dc, const std::string& line, RECT box, UINT format, COLORREF colour) {
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, line.c_str(), static_cast<int>(line.size()), &box,
              format | DT_NOPREFIX | DT_SINGLELINE);
}

std::string chips(std::int64_t amount) {
    return std::to_string(amount);
}

// Whether the "Symbol" font is Windows' own, with its suits at codes 167 to 170 (U+F0A7 to
// U+F0AA). Without it the mapper gives another face for the name (under Wine with Marlett
// installed, Marlett, which has codes there but no suits).
bool symbolCodes(HDC dc) {
    // Worked out once, with the first device context that asks, and kept for the rest of the run.
    // The index starts at 0xFFFF, the mark for a missing glyph, so a failed lookup also counts as
    // no symbol font.
    static const bool has = [dc] {
        GdiObject probe(dc, font("Symbol", 16, false, SYMBOL_CHARSET));
        char face[LF_FACESIZE] = {};
        GetTextFaceA(dc, LF_FACESIZE, face);
        const wchar_t club = 0xF0A7;
        WORD index = 0xFFFF;
        GetGlyphIndicesW(dc, &club, 1, &index, GGI_MARK_NONEXISTING_GLYPHS);
        return index != 0xFFFF && lstrcmpiA(face, "Symbol") == 0;
    }();
    return has;
}

// The suit's glyph: the symbol font's code, else the Unicode suit (drawn in Arial).
wchar_t suitGlyph(HDC dc, char suit) {
    // A letter other than c, d or h falls through to the spade.
    const int code = suit == 'c' ? 0xA7 : suit == 'd' ? 0xA8 : suit == 'h' ? 0xA9 : 0xAA;
    if (symbolCodes(dc)) {
        return static_cast<wchar_t>(0xF000 + code);
    }
    return code == 0xA7 ? 0x2663 : code == 0xA8 ? 0x2666 : code == 0xA9 ? 0x2665 : 0x2660;
}

// One card, "as": its rank letter and the symbol font's suit glyph; hearts and diamonds red.
void card(HDC dc, const std::string& code, int left, int top) {
    const RECT face = {left, top, left + kCardWidth, top + kCardHeight};
    {
        GdiObject brush(dc, CreateSolidBrush(RGB(255, 255, 255)));
        GdiObject pen(dc, CreatePen(PS_SOLID, 1, RGB(64, 64, 64)));
        RoundRect(dc, face.left, face.top, face.right, face.bottom, 6, 6);
    }
    // A code that is not one rank and one suit letter leaves a blank white card.
    if (code.size() != 2) {
        return;
    }
    const char rank = static_cast<char>(code[0] == 't' ? 'T' : std::toupper(code[0]));
    const char suit = code[1];
    const COLORREF colour = suit == 'h' || suit == 'd' ? kRed : RGB(0, 0, 0);
    {
        GdiObject rankFont(dc, font("Arial", 16, true));
        text(dc, std::string(1, rank), {left, top + 2, left + kCardWidth, top + 20}, DT_CENTER,
             colour);
    }
    const wchar_t glyph = suitGlyph(dc, suit);
    // The font must follow the same symbolCodes() answer that suitGlyph() used for the code; a
    // private code drawn in Arial, or a Unicode suit in Symbol, would not show the suit.
    GdiObject suitFont(dc, symbolCodes(dc) ? font("Symbol", 16, false, SYMBOL_CHARSET)
                                           : font("Arial", 16, false));
    // DrawTextW is called directly because text() takes narrow strings only. The transparent
    // background mode set by text() for the rank still holds here.
    SetTextColor(dc, colour);
    RECT glyphBox = {left, top + 19, left + kCardWidth, top + kCardHeight - 2};
    DrawTextW(dc, &glyph, 1, &glyphBox, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// A card's back, for the other players' dealt cards.
void cardBack(HDC dc, int left, int top) {
    GdiObject brush(dc, CreateSolidBrush(RGB(40, 60, 160)));
    GdiObject pen(dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    RoundRect(dc, left, top, left + 16, top + 22, 4, 4);
}

// Splits at single blanks: "7d 7c 2s" is cut at 2 and 5 and gives three words, and an empty line
// gives none. Two blanks in a row would give an empty word between them.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = line.find(' ', at);
        out.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? line.size() : end + 1;
    }
    return out;
}

// Maps a place in the 800 by 380 table to client pixels, multiplying before dividing so that whole
// numbers lose little. In a client area of 400 by 280 the table's height is 280 * 380 / 560 = 190,
// so {400, 338} becomes {200, 169}.
POINT scaled(POINT place, SIZE client) {
    // The felt takes the table window's upper part; the chat and the buttons sit below it.
    const int height = client.cy * 380 / 560;
    return {place.x * client.cx / 800, place.y * height / 380};
}

} // namespace

void paintTableFelt(HDC dc, const TableScene& scene, SIZE client) {
    {
        GdiObject brush(dc, CreateSolidBrush(kFelt));
        RECT all = {0, 0, client.cx, client.cy};
        // FillRect uses the brush it is handed, not the selected one, so the handle is read back
        // from the device context where GdiObject has just put it.
        FillRect(dc, &all, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    }
    const POINT topLeft = scaled({70, 30}, client);
    const POINT bottomRight = scaled({730, 350}, client);
    {
        GdiObject brush(dc, CreateSolidBrush(kTable));
        GdiObject pen(dc, CreatePen(PS_SOLID, 10, kRail));
        Ellipse(dc, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }

    // The board and the pot in the middle.
    const POINT middle = scaled({400, 170}, client);
    const std::vector<std::string> board = words(scene.Board);
    // Five cards and four gaps of 6 make 174 pixels. With the middle at 400 the first card starts
    // at 313 and the last ends at 487, so the row keeps its place however many cards are out.
    const int boardWidth = 5 * kCardWidth + 4 * 6;
    for (std::size_t i = 0; i < 5; ++i) {
        const int left = middle.x - boardWidth / 2 + static_cast<int>(i) * (kCardWidth + 6);
        if (i < board.size()) {
            card(dc, board[i], left, middle.y - kCardHeight / 2);
        } else {
            // Places without a card yet get a thin outline filled in the table's own colour.
            GdiObject pen(dc, CreatePen(PS_SOLID, 1, RGB(0, 160, 80)));
            GdiObject brush(dc, CreateSolidBrush(kTable));
            RoundRect(dc, left, middle.y - kCardHeight / 2, left + kCardWidth,
                      middle.y + kCardHeight / 2, 6, 6);
        }
    }
    {
        GdiObject potFont(dc, font("Tahoma", 12, true));
        if (scene.Pot > 0) {
            text(dc, "Pot: " + chips(scene.Pot),
                 {middle.x - 100, middle.y + kCardHeight / 2 + 4, middle.x + 100,
                  middle.y + kCardHeight / 2 + 20},
                 DT_CENTER, RGB(255, 255, 255));
        }
    }

    // The seats, the user's at the bottom.
    const int seats = static_cast<int>(scene.seats.size());
    for (int seat = 0; seat < seats; ++seat) {
        const SceneSeat& player = scene.seats[static_cast<std::size_t>(seat)];
        // An empty seat is not drawn but still counts in the number of seats, so the others keep
        // their places.
        if (player.Name.empty()) {
            continue;
        }
        // Turns the table so that the user's seat lands on place 0. With six seats and the user in
        // seat 4, seat 4 gives 0, seat 5 gives 1 and seat 0 gives 2; adding seats first keeps the
        // remainder from going negative. Without a user's seat (-1) the seats stay at their own
        // numbers.
        const int place = scene.HeroSeat >= 0 ? (seat - scene.HeroSeat + seats) % seats : seat;
        const POINT centre = scaled(kSeatPlaces[static_cast<std::size_t>(place % 6)], client);
        const RECT box = {centre.x - 62, centre.y - 22, centre.x + 62, centre.y + 22};
        {
            GdiObject brush(dc, CreateSolidBrush(kSeatBox));
            // ToAct is -1 when nobody is to act; that matches no seat, so no gold frame appears.
            // The test for the dealer button below works the same way.
            GdiObject pen(dc, CreatePen(PS_SOLID, seat == scene.ToAct ? 3 : 1,
                                        seat == scene.ToAct ? kToActFrame : RGB(160, 160, 160)));
            RoundRect(dc, box.left, box.top, box.right, box.bottom, 10, 10);
        }
        const COLORREF colour =
            player.Folded || player.SittingOut ? RGB(140, 140, 140) : RGB(255, 255, 255);
        {
            GdiObject nameFont(dc, font("Tahoma", 12, true));
            text(dc, player.Name, {box.left + 4, box.top + 3, box.right - 4, box.top + 19},
                 DT_CENTER | DT_END_ELLIPSIS, colour);
        }
        // Held to the end of this seat's turn in the loop, so the bet and the dealer's "D" are
        // drawn in this font as well.
        GdiObject small(dc, font("Tahoma", 11, false));
        // Sitting out is tested before folded and replaces the stack; a folded player still shows
        // theirs.
        const std::string status = player.SittingOut ? "Sitting out"
                                   : player.Folded   ? chips(player.Stack) + "  folded"
                                                     : chips(player.Stack);
        text(dc, status, {box.left + 4, box.top + 22, box.right - 4, box.bottom - 3}, DT_CENTER,
             colour);
        if (player.Bet > 0) {
            // The bet goes on the side of the box that faces the board: below it for seats in the
            // upper half, above it for the others.
            const int toward = centre.y < middle.y ? box.bottom + 4 : box.top - 18;
            text(dc, chips(player.Bet), {centre.x - 40, toward, centre.x + 40, toward + 14},
                 DT_CENTER, RGB(255, 255, 160));
        }
        if (seat == scene.Button) {
            GdiObject brush(dc, CreateSolidBrush(RGB(255, 255, 255)));
            GdiObject pen(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
            Ellipse(dc, box.right - 6, box.top - 8, box.right + 10, box.top + 8);
            text(dc, "D", {box.right - 6, box.top - 8, box.right + 10, box.top + 8},
                 DT_CENTER | DT_VCENTER, RGB(0, 0, 0));
        }
        // The user's own seat is left out because their cards are drawn face up. The second back
        // is shifted by 6 and 4 pixels, so the pair looks like two overlapping cards.
        if (seat != scene.HeroSeat && player.Dealt && !player.Folded) {
            cardBack(dc, box.left - 20, box.top + 4);
            cardBack(dc, box.left - 14, box.top + 8);
        }
    }

    // The user's own cards, above their seat.
    const std::vector<std::string> hero = words(scene.HeroCards);
    if (hero.size() == 2) {
        // The same point as place 0 in kSeatPlaces, where the user's seat is drawn; the two must
        // change together. 22 is half the seat box's height, and the cards end 6 pixels above the
        // box.
        const POINT below = scaled({400, 338}, client);
        card(dc, hero[0], below.x - kCardWidth - 2, below.y - 22 - kCardHeight - 6);
        card(dc, hero[1], below.x + 2, below.y - 22 - kCardHeight - 6);
    }
}

void paintChatBox(HDC dc, const std::string& chat, RECT box) {
    {
        GdiObject brush(dc, CreateSolidBrush(RGB(255, 255, 255)));
        FillRect(dc, &box, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    }
    GdiObject chatFont(dc, font("Tahoma", 11, false));
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < chat.size()) {
        const std::size_t end = chat.find('\n', at);
        lines.push_back(chat.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? chat.size() : end + 1;
    }
    // From the newest line up, each wrapped to the box's width, until the box is full.
    int bottom = box.bottom - 2;
    SetBkMode(dc, TRANSPARENT);
    for (auto line = lines.rbegin(); line != lines.rend() && bottom > box.top; ++line) {
        // DT_CALCRECT draws nothing and only stretches the rectangle to the wrapped text's height.
        // The width must equal that of the drawing below, or the line would wrap differently from
        // what was measured.
        RECT measure = {box.left + 3, 0, box.right - 3, 0};
        DrawTextA(dc, line->c_str(), static_cast<int>(line->size()), &measure,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        const int height = measure.bottom - measure.top;
        RECT place = {box.left + 3, bottom - height, box.right - 3, bottom};
        // The dealer's announcements are told from the players' chat by how the line begins, and
        // shown in dark blue.
        SetTextColor(dc, line->rfind("DEALER: ", 0) == 0 ? RGB(0, 0, 128) : RGB(0, 0, 0));
        DrawTextA(dc, line->c_str(), static_cast<int>(line->size()), &place,
                  DT_WORDBREAK | DT_NOPREFIX);
        bottom -= height;
    }
}

COLORREF feltColour() {
    return kFelt;
}
