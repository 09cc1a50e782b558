#!/usr/bin/env python3
"""Writes the recorded-style Mansion chat snapshots under this folder.

Each session folder holds successive monitoring passes of one table: every file is the chat
page's body HTML as the chat reader would return it before its 10000-character cut (the
replay keeps the last 10000 characters itself). Pages are written as raw bytes in the
Windows-1252 code page.

session1: table 'Villa Rosa', user "Dorvy"; IE-style upper-case tags, one DIV per line with
          CRLF between lines, an earlier chat history so the page grows past 10000 characters.
session2: table "Table 938344" (digits in the table name), user "bob"; lower-case tags,
          lines separated by <br>; the monitor starts late, in the middle of a finished game.
session3: table 'Blue Lagoon', user "Jos\u00e9" (a Windows-1252 letter); a freshly opened
          chat whose first game starts within the page's first 50 characters, a flop whose
          pictures lie outside the room's image folder (unreadable), and a next game whose
          text is exactly as long as the previous game's at the pass before.

Run it from anywhere: python3 make_fixtures.py
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

FOLDER_URL = "file:///C:/Documents%20and%20Settings/All%20Users/Application%20Data/"
FOLDER_URL_LOWER = FOLDER_URL.lower()
SUITS = {"s": "spade", "h": "heart", "d": "diamond", "c": "club"}


def card(text, style="upper"):
    """A card as the page shows it: rank text, then the suit picture. text: "As", "10h"."""
    rank, suit = text[:-1], SUITS[text[-1]]
    if style == "upper":
        return (f'{rank}<IMG src="{FOLDER_URL}MANSION/Villa/images/suit_{suit}.png" '
                f'align=absMiddle>')
    if style == "accent":
        # A title carrying the acute accent, byte 0xB4 in the page's code page.
        return (f'{rank}<IMG src="{FOLDER_URL}MANSION/Villa/images/suit_{suit}.png" '
                f'align=absMiddle title="\u00b4{rank}\u00b4">')
    return (f'{rank}<img src="{FOLDER_URL_LOWER}mansion/villa/images/suit_{suit}.png" '
            f'align="absmiddle">')


def cards(texts, style="upper"):
    return " ".join(card(t, style) for t in texts)


# --- session 1 ------------------------------------------------------------------------------

def s1_dealer(text):
    return f"<DIV><FONT color=#000080>DEALER: {text}</FONT></DIV>\r\n"


def s1_chat(nick, escaped_text):
    return f"<DIV><B>{nick}:</B> {escaped_text}</DIV>\r\n"


def s1_game_start(number):
    return s1_dealer(f"Game starts, 'Villa Rosa', hand #{number}")


def s1_history_game(number, hole, flop, turn, river, user_folds):
    lines = [s1_game_start(number),
             s1_dealer("eve posts the small blind of $0.05"),
             s1_dealer("max posts the big blind of $0.10"),
             s1_dealer("Your hole cards are " + cards(hole))]
    if user_folds:
        lines.append(s1_dealer("Dorvy folds"))
    lines += [s1_dealer("lou calls $0.10"),
              s1_dealer("The flop is " + cards(flop)),
              s1_dealer("max checks"),
              s1_chat("lou", "come on &amp; give me a card"),
              s1_dealer("The turn is " + card(turn)),
              s1_dealer("lou bets $0.20"),
              s1_dealer("The river is " + card(river)),
              s1_dealer("max folds"),
              s1_dealer("lou wins $0.65")]
    return "".join(lines)


def session1():
    history = "".join([
        s1_chat("eve", "hi all"),
        s1_history_game(4996, ["Kh", "3c"], ["2d", "9s", "Jc"], "4h", "6d", True),
        s1_history_game(4997, ["Ad", "Ac"], ["Qc", "8s", "7d"], "3h", "2c", False),
        s1_history_game(4998, ["10c", "4s"], ["5h", "5s", "Kd"], "Jh", "9c", True),
        s1_history_game(4999, ["6h", "6c"], ["As", "10d", "2h"], "8c", "Qs", False),
        s1_history_game(5000, ["Jd", "5c"], ["3s", "7c", "9h"], "Kc", "4d", True),
    ])
    steps = [
        # 01: a new game starts; no hole cards yet.
        s1_game_start(5001) + s1_dealer("eve posts the small blind of $0.05")
        + s1_dealer("max posts the big blind of $0.10"),
        # 02: the user's hole cards, seven-deuce offsuit.
        s1_dealer("Your hole cards are " + cards(["7c", "2d"])),
        # 03: a raise, the user's fold, escaped player chat.
        s1_dealer("lou raises to $0.30") + s1_dealer("Dorvy folds")
        + s1_chat("eve", "nice hand &lt;3"),
        # 04: the flop, with a ten.
        s1_dealer("max calls $0.20") + s1_dealer("The flop is " + cards(["Ks", "7h", "10d"])),
        # 05: nothing new.
        "",
        # 06: the turn.
        s1_dealer("max checks") + s1_dealer("The turn is " + card("2h")),
        # 07: the river.
        s1_dealer("lou bets $0.40") + s1_dealer("The river is " + card("Kd")),
        # 08: the game ends and the next one starts.
        s1_dealer("max folds") + s1_dealer("lou wins $1.05") + s1_chat("lou", "ty &gt;_&lt;")
        + s1_game_start(5002),
        # 09: ace-king of spades, one picture in each letter case.
        s1_dealer("max posts the small blind of $0.05")
        + s1_dealer("Dorvy posts the big blind of $0.10")
        + s1_dealer("Your hole cards are " + card("As") + " " + card("Ks", "lower")),
        # 10: chat that looks like markup, then the flop.
        s1_chat("eve", "look: A&lt;img src=&quot;suit_spade.png&quot;&gt;")
        + s1_dealer("eve calls $0.10") + s1_dealer("Dorvy checks")
        + s1_dealer("The flop is " + cards(["Qs", "10h", "3c"], "lower")),
        # 11: the turn makes a straight.
        s1_dealer("eve checks") + s1_dealer("The turn is " + card("Jd")),
        # 12: the river, a ten of spades.
        s1_dealer("Dorvy bets $0.20") + s1_dealer("eve calls $0.20")
        + s1_dealer("The river is " + card("10s")),
        # 13: the next game, start and hole cards in one pass: nine-seven of hearts.
        s1_dealer("Dorvy wins $0.65") + s1_game_start(5003)
        + s1_dealer("Your hole cards are " + cards(["9h", "7h"])),
        # 14: a game the user is not dealt into, seen from its start to its flop.
        s1_dealer("Dorvy folds") + s1_dealer("max wins $0.15") + s1_game_start(5004)
        + s1_dealer("Dorvy is sitting out") + s1_dealer("The flop is " + cards(["4c", "4d", "Jh"])),
    ]
    return history, steps


# --- session 2 ------------------------------------------------------------------------------

def s2_dealer(text):
    return f'<div><font color="#000080">DEALER: {text}</font></div><br>'


def s2_chat(nick, escaped_text):
    return f"<b>{nick}:</b> {escaped_text}<br>"


def s2_game_start(number):
    return s2_dealer(f"Game starts, Table 938344, hand #{number}")


def session2():
    # The monitor starts while game 777002 is already over: the page holds all of it.
    history = "".join([
        s2_dealer("The river is " + card("3d", "lower")),
        s2_dealer("lou wins $2.10"),
        s2_chat("eve", "gg"),
        s2_game_start(777002),
        s2_dealer("eve posts the small blind of $0.05"),
        s2_dealer("bob posts the big blind of $0.10"),
        s2_dealer("Your hole cards are " + cards(["Qs", "Qd"], "lower")),
        s2_dealer("eve calls $0.05"),
        s2_dealer("The flop is " + cards(["8c", "8h", "2s"], "lower")),
        s2_chat("eve", "&lt;&lt; hmm &gt;&gt;"),
        s2_dealer("The turn is " + card("5d")),
        s2_dealer("The river is " + card("Qh", "lower")),
        s2_dealer("bob wins $0.40"),
    ])
    steps = [
        # 01: the page as first read.
        "",
        # 02: the next game starts.
        s2_game_start(777003),
        # 03: nine-five of clubs, lower card first in the line.
        s2_dealer("Your hole cards are " + cards(["5c", "9c"], "lower")),
        # 04: the user folds; the flop comes.
        s2_dealer("bob folds") + s2_dealer("The flop is " + cards(["10c", "9d", "9s"], "lower")),
        # 05: the next game, king-six of hearts; the pictures carry an accent in a title.
        s2_dealer("eve wins $0.30") + s2_game_start(777004)
        + s2_dealer("Your hole cards are " + cards(["Kh", "6h"], "accent")),
    ]
    return history, steps


# --- session 3 ------------------------------------------------------------------------------

OTHER_FOLDER_URL = "file:///D:/Elsewhere/"


def s3_game_start(number):
    return s1_dealer(f"Game starts, 'Blue Lagoon', hand #{number}")


def unreadable_cards(texts):
    """Cards whose suit pictures lie outside the room's image folder."""
    return " ".join(card(t).replace(FOLDER_URL, OTHER_FOLDER_URL) for t in texts)


def current_game(page):
    """The page from its last dealer's game start on, as the monitor cuts it."""
    return page[page.rindex(">DEALER: Game starts") + 1:]


def session3():
    steps = [
        # 01: the chat was just opened: its first line is the first game's start.
        s3_game_start(100) + s1_dealer("eve posts the small blind of $0.05")
        + s1_dealer("Jos\u00e9 posts the big blind of $0.10"),
        # 02: nine-five offsuit, rejected.
        s1_dealer("Your hole cards are " + cards(["9s", "5d"])),
        # 03: the user's fold, the name in the page's code page.
        s1_dealer("lou raises to $0.30") + s1_dealer("Jos\u00e9 folds"),
        # 04: a flop that cannot be read.
        s1_dealer("eve calls $0.20") + s1_dealer("The flop is " + unreadable_cards(["Kd", "7c", "2h"])),
        # 05: turn and river, both readable.
        s1_dealer("eve checks") + s1_dealer("The turn is " + card("6d"))
        + s1_dealer("lou bets $0.40") + s1_dealer("The river is " + card("Kc")),
        # 06: more chat about the same game.
        s1_dealer("eve folds") + s1_chat("lou", "ty"),
    ]
    # 07: the game ends and the next one deals the user king-six of spades; with the chat
    # that follows, its text is exactly as long as game 100's text was at the pass before.
    previous = current_game("".join(steps))
    start = s3_game_start(101) + s1_dealer("Your hole cards are " + cards(["Ks", "6s"]))
    chat = s1_chat("lou", "wow")
    padding = len(previous) - len(current_game(start)) - len(chat)
    assert padding >= 0
    steps.append(s1_dealer("lou wins $1.05") + start
                 + s1_chat("lou", "w" + "o" * (padding + 1) + "w"))
    assert len(current_game("".join(steps))) == len(previous)
    return "", steps


def write_session(name, history, steps):
    folder = os.path.join(HERE, name)
    os.makedirs(folder, exist_ok=True)
    page = history
    for i, step in enumerate(steps, start=1):
        page += step
        path = os.path.join(folder, f"{i:02d}.html")
        with open(path + ".tmp", "wb") as f:
            f.write(page.encode("cp1252"))
        os.replace(path + ".tmp", path)
        print(f"{path}: {len(page)} characters")


if __name__ == "__main__":
    write_session("session1", *session1())
    write_session("session2", *session2())
    write_session("session3", *session3())
