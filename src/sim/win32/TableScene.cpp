/*
 * Carries a table's drawable state from the room to the window that paints it. sceneOfTable copies
 * it out of the room's view of the table, encodeTableScene flattens it to a list of strings for
 * the pipe, and decodeTableScene rebuilds it or refuses the whole list. The two pipe functions
 * share one fixed order of fields, so a change to one needs the same change in the other.
 * chatPlainText turns the chat's HTML into lines before it enters the scene.
 */
#include "sim/win32/TableScene.h"

#include "cards/Card.h"
#include "common/text/AsciiText.h"
#include "sim/PokerRoom.h"
#include "sim/RoomMessage.h"

namespace {

// The leading word "scene" and the seven values of the table itself; the seats follow, six strings
// for each. Both counts must match what encodeTableScene writes.
constexpr std::size_t kSceneFields = 8;
constexpr std::size_t kSeatFields = 6;
// Enough of the chat's end for the lines the chat box has room for.
constexpr std::size_t kChatChars = 6000;

std::string cardText(Card card) {
    return cardRankChar(card) + cardSuitChar(card);
}

// The suit letter a picture's file name stands for, or nothing.
std::string suitOfPicture(std::string_view tag) {
    const std::string lower = asciiLowerCase(tag);
    for (const auto& [word, letter] :
         {std::pair{"suit_spade", "s"}, std::pair{"suit_heart", "h"},
          std::pair{"suit_diamond", "d"}, std::pair{"suit_club", "c"}}) {
        // The word may stand anywhere in the tag, so folder, extension and other attributes do not
        // matter. A picture without a suit adds nothing to the line.
        if (lower.find(word) != std::string::npos) {
            return letter;
        }
    }
    return {};
}

bool endsLine(std::string_view tag) {
    const std::string lower = asciiLowerCase(tag);
    // "<p>" and "<p " are spelled out so that other tags starting with p, such as "<param", do not
    // end a line. "<br" also covers "<br/>" and "<br />".
    for (const char* name : {"<br", "</p", "<p>", "<p ", "</div", "<div"}) {
        if (lower.rfind(name, 0) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<TableScene> sceneOfTable(PokerRoom& room, WindowHandle tableWindow) {
    for (const TableView& view : room.Tables()) {
        // A closed table is passed over even if its window handle matches.
        if (!view.Open || view.Window != tableWindow) {
            continue;
        }
        TableScene scene;
        for (const Card card : view.Board) {
            scene.Board += (scene.Board.empty() ? "" : " ") + cardText(card);
        }
        // The two cards are read only once they are dealt; until then the text stays empty and the
        // painter draws none.
        if (view.HeroDealt) {
            scene.HeroCards = cardText(view.HeroCards[0]) + " " + cardText(view.HeroCards[1]);
        }
        scene.Pot = view.Pot;
        scene.Button = view.Button;
        scene.ToAct = view.ToAct;
        scene.HeroSeat = view.HeroSeat;
        for (const SeatView& seat : view.seats) {
            scene.seats.push_back(
                {seat.Name, seat.Stack, seat.StreetBet, seat.Dealt, seat.Folded, seat.SittingOut});
        }
        scene.Chat = chatPlainText(room.chatSince(view.Id, std::nullopt, kChatChars).Html);
        return scene;
    }
    return std::nullopt;
}

std::vector<std::string> encodeTableScene(const TableScene& scene) {
    std::vector<std::string> parts = {"scene",
                                      scene.Board,
                                      scene.HeroCards,
                                      std::to_string(scene.Pot),
                                      std::to_string(scene.Button),
                                      std::to_string(scene.ToAct),
                                      std::to_string(scene.HeroSeat),
                                      scene.Chat};
    for (const SceneSeat& seat : scene.seats) {
        parts.push_back(seat.Name);
        parts.push_back(std::to_string(seat.Stack));
        parts.push_back(std::to_string(seat.Bet));
        parts.push_back(seat.Dealt ? "1" : "0");
        parts.push_back(seat.Folded ? "1" : "0");
        parts.push_back(seat.SittingOut ? "1" : "0");
    }
    return parts;
}

// Accepts 8 strings plus a multiple of 6: a table of six seats has 8 + 36 = 44, and 8 alone is a
// table without seats. One number that cannot be read rejects the list, so the caller does not get
// a half-filled scene.
std::optional<TableScene> decodeTableScene(const std::vector<std::string>& parts) {
    if (parts.size() < kSceneFields || parts[0] != "scene" ||
        (parts.size() - kSceneFields) % kSeatFields != 0) {
        return std::nullopt;
    }
    const auto pot = parseRoomNumber(parts[3]);
    const auto button = parseRoomNumber(parts[4]);
    const auto toAct = parseRoomNumber(parts[5]);
    const auto hero = parseRoomNumber(parts[6]);
    if (!pot || !button || !toAct || !hero) {
        return std::nullopt;
    }
    TableScene scene;
    scene.Board = parts[1];
    scene.HeroCards = parts[2];
    scene.Pot = *pot;
    scene.Button = static_cast<int>(*button);
    scene.ToAct = static_cast<int>(*toAct);
    scene.HeroSeat = static_cast<int>(*hero);
    scene.Chat = parts[7];
    for (std::size_t at = kSceneFields; at < parts.size(); at += kSeatFields) {
        const auto stack = parseRoomNumber(parts[at + 1]);
        const auto bet = parseRoomNumber(parts[at + 2]);
        if (!stack || !bet) {
            return std::nullopt;
        }
        // A flag is true only for "1"; other text reads as false.
        scene.seats.push_back({parts[at], *stack, *bet, parts[at + 3] == "1", parts[at + 4] == "1",
                               parts[at + 5] == "1"});
    }
    return scene;
}

// Walks the HTML once, with `at` moving past a tag, an entity or a single character in each round.
// "A<img src=suit_spade.gif><br>" gives "A", then "s", then a line end, which the last loop
// removes again.
std::string chatPlainText(std::string_view html) {
    std::string out;
    std::size_t at = 0;
    while (at < html.size()) {
        const char c = html[at];
        if (c == '<') {
            const std::size_t end = html.find('>', at);
            // A tag without its ">" takes the rest of the text with it, so half a tag at the end
            // does not show up as chat.
            const std::string_view tag = html.substr(
                at, end == std::string_view::npos ? std::string_view::npos : end - at + 1);
            if (asciiLowerCase(tag.substr(0, 4)) == "<img") {
                out += suitOfPicture(tag);
            } else if (endsLine(tag) && !out.empty() && out.back() != '\n') {
                out += '\n';
            }
            at = end == std::string_view::npos ? html.size() : end + 1;
        } else if (c == '&') {
            bool known = false;
            for (const auto& [entity, plain] :
                 {std::pair{"&amp;", '&'}, std::pair{"&lt;", '<'}, std::pair{"&gt;", '>'},
                  std::pair{"&quot;", '"'}, std::pair{"&#39;", '\''}, std::pair{"&nbsp;", ' '}}) {
                if (html.substr(at, std::string_view(entity).size()) == entity) {
                    out += plain;
                    // Moving past the entity means its result is not read again: "&amp;lt;"
                    // becomes "&lt;", not "<".
                    at += std::string_view(entity).size();
                    known = true;
                    break;
                }
            }
            // A lone "&" or an entity not listed stays as it was written.
            if (!known) {
                out += c;
                ++at;
            }
        } else {
            // The page's own line ends sit between its elements, not in its lines.
            if (c != '\r' && c != '\n') {
                out += c;
            }
            ++at;
        }
    }
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}
