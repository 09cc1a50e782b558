// One simulated table: dealing, pacing, the user's turns and the faults.
#include "sim/SimTable.h"

#include "sim/BotStrategy.h"

#include "common/AnsiText.h"

#include <algorithm>
#include <utility>

namespace {

// The hero's seat and the first button are both drawn from 0 to kSeatCount - 1, so from 0 to 5.
constexpr int kSeatCount = 6;

// There are far more names than seats, because the constructor drops those that contain the hero's
// name and still needs a different one for each bot.
constexpr std::string_view kBotNames[] = {"eve",    "bob",   "carol", "dave", "frank", "gina",
                                          "ivan",   "judy",  "ken",   "lara", "mike",  "nina",
                                          "oscar",  "peggy", "quinn", "rosa", "sam",   "tina",
                                          "victor", "wendy", "xena",  "yuri", "zoe",   "alice"};

// Several entries hold <, >, & or quotes, so ordinary chat also carries characters that mean
// something in HTML.
constexpr std::string_view kSmallTalk[] = {
    "gl all",           "nh",          "ty",  "lol",          "nice hand <3",         "wp",
    "ugh, again?",      "2 outer >:(", "brb", "what a river", "fish & chips anyone?", "ship it!!",
    "\"nice\" call...", "back in 5"};

// Windows-1252 bytes; a "?" stands where the player's own character has no place in the code
// page ("Łukasz", "Dvořák", "Dziękuję", a name in Chinese characters).
constexpr std::string_view kAnsiNames[] = {"Jos\xE9",      "Zo\xEB",    "H\xE5kan", "\xD8rjan",
                                           "Fran\xE7oise", "M\xFCller", "?ukasz",   "Dvo?\xE1k",
                                           "Ren\xE9\x65", // Renée
                                           "G\xF6khan",    "Bj\xF6rn",  "???"};
// A hex escape swallows the hex digits that follow it, so a digit or a letter from a to f right
// after such a byte must be written as an escape too, as \x65 is in one of the names above.
constexpr std::string_view kAnsiChat[] = {"tr\xE8s bien",
                                          "na\xEFve call \xE0 la river",
                                          "50\x80 on it \x85",
                                          "\xBFqu\xE9?",
                                          "Dzi?kuj?",
                                          "????",
                                          "gr\xFC\xDF dich",
                                          "\xA1ol\xE9!",
                                          "\x93nice\x94 \xBD pot"};

// Screen names real rooms allow: blanks, dots, dashes, underscores, digits, and words of
// the dealer's own lines, so that "DEALER: wins posts the small blind ($0.50)" and
// "DEALER: wins wins $4 from the pot with ..." are both the room's lines.
constexpr std::string_view kOddNames[] = {
    "wins",       "Dealer",    "folds",         "Big wins Jr", "DEALER",   "DEALER: x folds",
    "J.R. Smith", "mary-jane", "poker_king_77", "calls",       "The Flop", "Mr. Pink",
    "checks",     "2fast4u",   "x_X_x",         "all in",      "shows",    "Game starts"};

// The page reader's window: the last 10000 characters of the body HTML.
constexpr std::uint64_t kReaderWindowChars = 10000;

constexpr std::string_view kSpamWords[] = {"lol",   "spam",  "omg", "wow", "bluff",
                                           "again", "river", "<3",  "gg",  "haha"};

// Builds the deck in one fixed order, 4 suits of ranks 1 to 13, which fills the 52 places exactly.
// Since startHand shuffles from this same order, the cards depend on the state of the deal stream
// and not on the hand before.
std::array<Card, 52> orderedDeck() {
    std::array<Card, 52> deck{};
    std::size_t i = 0;
    for (std::uint32_t suit = 0; suit < 4; ++suit) {
        for (std::uint32_t rank = 1; rank <= 13; ++rank) {
            deck[i++] = makeCard(rank, suit);
        }
    }
    return deck;
}

} // namespace

// Each purpose has its own random stream, derived from the seed, the table id and the stream's
// name, so draws for one do not shift another. Members are initialised in the order the class
// declares them, so m_setup must be declared before the members that read it here. The engine
// starts without seats and is replaced at the end of the body, once names and seats are drawn.
SimTable::SimTable(int id, TableSetup setup, RoomContext& context)
    : m_id(id), m_setup(std::move(setup)), m_context(context),
      m_dealRandom(
          deriveRandom(context.Options.Seed, static_cast<std::uint64_t>(id), RandomStream::Deal)),
      m_botRandom(
          deriveRandom(context.Options.Seed, static_cast<std::uint64_t>(id), RandomStream::Bots)),
      m_userRandom(
          deriveRandom(context.Options.Seed, static_cast<std::uint64_t>(id), RandomStream::User)),
      m_faultRandom(
          deriveRandom(context.Options.Seed, static_cast<std::uint64_t>(id), RandomStream::Faults)),
      m_clientRandom(
          deriveRandom(context.Options.Seed, static_cast<std::uint64_t>(id), RandomStream::Client)),
      m_strangerRandom(deriveRandom(context.Options.Seed, static_cast<std::uint64_t>(id),
                                    RandomStream::Strangers)),
      m_user(context.Options.Timing.UserDelayMinMs, context.Options.Timing.UserDelayMaxMs),
      m_engine({}, m_setup.TableStakes, 0),
      m_page(mansion() ? PageFormat::Mansion : PageFormat::CDPoker, context.ImageFolderUrl,
             context.Options.MaxPageChars),
      m_handNumber(m_setup.FirstHandNumber) {
    const RoomTiming& timing = context.Options.Timing;
    m_user.setSlowOnAlerts(timing.SlowUserFraction, timing.SlowUserDelayMinMs,
                           timing.SlowUserDelayMaxMs);
    // Bots get names that cannot be mistaken for the user's in a fold line.
    const std::string hero = lowerCaseAnsi(context.Options.HeroName);
    // The match is on any part of the name, without regard to case: a hero called "An" rules out
    // "frank". An empty hero name needs its own test, since an empty string is found in every name
    // and would rule them all out.
    const auto usable = [&hero](std::string_view name) {
        return hero.empty() || lowerCaseAnsi(name).find(hero) == std::string::npos;
    };
    std::vector<std::string> names;
    for (const std::string_view name : kBotNames) {
        if (usable(name)) {
            names.emplace_back(name);
        }
    }
    std::shuffle(names.begin(), names.end(), m_botRandom);
    // With the ansi fault some of them go by Windows-1252 names; drawn apart, so that the
    // other names and the seats stay where they were.
    const bool ansi = context.Options.Faults.has(FaultKind::Ansi);
    for (std::string& name : names) {
        // Both the chance and the replacement are drawn for each name, even when no swap follows,
        // so the stream moves on equally far whichever names are swapped.
        const bool swap = chance(m_clientRandom, ansi ? context.Options.Rates.AnsiNames : 0.0);
        const std::string_view other = kAnsiNames[static_cast<std::size_t>(
            uniformInt(m_clientRandom, 0, std::size(kAnsiNames) - 1))];
        // A name already in the list is not given out again, so if "Zoë" comes up twice the second
        // bot keeps its plain name.
        if (swap && usable(other) && std::find(names.begin(), names.end(), other) == names.end()) {
            name = other;
        }
    }
    // With the playernames fault some go by names that read like the dealer's words; from a
    // stream of their own, so that every other draw stays where it was.
    std::vector<std::string_view> oddNames;
    for (const std::string_view name : kOddNames) {
        if (usable(name)) {
            oddNames.push_back(name);
        }
    }
    std::shuffle(oddNames.begin(), oddNames.end(), m_strangerRandom);
    const bool odd = context.Options.Faults.has(FaultKind::PlayerNames);
    for (std::string& name : names) {
        const bool swap =
            chance(m_strangerRandom, odd ? context.Options.Rates.PlayerNamesShare : 0.0);
        // Taking the name off the back means no two bots share an odd name. When the list runs
        // out, the remaining bots keep the names they have.
        if (swap && !oddNames.empty()) {
            name = oddNames.back();
            oddNames.pop_back();
        }
    }
    const bool markup = chance(m_strangerRandom, context.Options.Faults.has(FaultKind::Markup)
                                                     ? context.Options.Rates.MarkupPerTable
                                                     : 0.0);
    // The number from 1 to 3 is cast straight to PageMarkup below, so renumbering that enum
    // changes which forms can come up.
    const auto form = uniformInt(m_strangerRandom, 1, 3);
    // The site is tested after both draws, so a table of either site uses up the same part of the
    // stream.
    if (markup && mansion()) {
        m_markup = static_cast<PageMarkup>(form);
        m_page.useMarkup(m_markup);
    }
    // A table of the other site draws no hero seat. Code that serves both kinds of table therefore
    // checks that m_heroSeat is not negative before it relies on it.
    if (mansion()) {
        m_heroSeat = static_cast<int>(uniformInt(m_botRandom, 0, kSeatCount - 1));
    }
    std::vector<Seat> seats(kSeatCount);
    for (int i = 0; i < kSeatCount; ++i) {
        seats[i].IsHero = i == m_heroSeat;
        // Names go by seat index, and the one at the hero's index stays unused: with the hero in
        // seat 2, the bots take names 0, 1, 3, 4 and 5. The remainder wraps round if fewer than
        // six names are left.
        seats[i].Name = seats[i].IsHero ? context.Options.HeroName
                                        : names[static_cast<std::size_t>(i) % names.size()];
        seats[i].Stack = m_setup.TableStakes.BuyIn;
        // The odd names are collected from the seats, not from the swaps above, because a swapped
        // name further down the list may have no seat. Open reports this list.
        if (!seats[i].IsHero && std::find(std::begin(kOddNames), std::end(kOddNames),
                                          seats[i].Name) != std::end(kOddNames)) {
            m_oddNames.push_back(seats[i].Name);
        }
    }
    // The button is the last draw from the bot stream here, after the name shuffle and the hero's
    // seat. Another draw put in between would change every later bot decision for the same seed.
    m_engine = HandEngine(std::move(seats), m_setup.TableStakes,
                          static_cast<int>(uniformInt(m_botRandom, 0, kSeatCount - 1)));
}

// Sends a line to the page at once, or queues it while chat lag is on or older lines still wait.
// The release time is reckoned from m_now, so entry points must set m_now before anything is
// written.
void SimTable::write(const ChatLine& line) {
    if (m_chatLagMs <= 0 && m_heldLines.empty()) {
        appendToPage(line);
        return;
    }
    // Held back, in order: a line never overtakes one written before it.
    std::int64_t due = m_now + m_chatLagMs;
    // The lag can drop from one hand to the next. A line written at 1000 with a lag of 800 is due
    // at 1800; one written at 1200 with no lag would be due at 1200, and is moved to 1800 to stay
    // behind it.
    if (!m_heldLines.empty()) {
        due = std::max(due, m_heldLines.back().first);
    }
    m_heldLines.emplace_back(due, line);
    // Due times never fall along the queue, so a timer that is already running stands for the
    // front line and needs no change.
    if (!m_timers[static_cast<std::size_t>(Timer::ChatRelease)]) {
        set(Timer::ChatRelease, m_heldLines.front().first);
    }
}

// Appends one line and tells the referee when the current hand's start line becomes readable or
// leaves the reader's window. Held lines pass through here on release, so it is their arrival on
// the page that counts, not the moment they were written.
void SimTable::appendToPage(const ChatLine& line) {
    // Positions count the characters the page has forgotten as well as those it holds, so they
    // keep growing and stay comparable after old text is dropped.
    const std::uint64_t at = m_page.htmlForgotten() + m_page.Html().size();
    m_page.append(line);
    if (!mansion()) {
        return;
    }
    // FromDealer is tested besides the text, so a player's chat that imitates a start line does
    // not restart the window.
    const bool start = line.FromDealer && !line.Pieces.empty() &&
                       line.Pieces.front().Text.starts_with("Game starts, ");
    if (start) {
        // The position was taken before the append, so it marks the beginning of the line with its
        // markup, not the end.
        m_startLineAt = at;
        m_startLineInWindow = true;
        m_context.Judge.tableReadable(m_id, m_now);
        return;
    }
    // The whole start line, its markup included, must be in the window for it to be read.
    const std::uint64_t end = m_page.htmlForgotten() + m_page.Html().size();
    // With a start line at 4000, an end at 14000 still fits and 14001 does not. The flag limits
    // the report to one for each start line.
    if (m_startLineAt && m_startLineInWindow && end - *m_startLineAt > kReaderWindowChars) {
        m_startLineInWindow = false;
        m_context.Judge.tableUnreadable(m_id, m_now);
    }
}

void SimTable::write(const std::vector<ChatLine>& lines) {
    for (const ChatLine& line : lines) {
        write(line);
    }
}

// Lines that share a due time go out together, in the order they were written.
void SimTable::releaseHeldLines(std::int64_t now) {
    while (!m_heldLines.empty() && m_heldLines.front().first <= now) {
        appendToPage(m_heldLines.front().second);
        m_heldLines.pop_front();
    }
    // runNext cleared this timer before calling, so it has to be set again while lines remain;
    // otherwise they would wait until another line is written.
    if (!m_heldLines.empty()) {
        set(Timer::ChatRelease, m_heldLines.front().first);
    }
}

// Emits a fault event with the kind and table filled in. The caller's fields are merged last, so a
// field called "kind" or "table" would replace the standard one; anything that is not an object is
// ignored.
void SimTable::fault(FaultKind kind, std::int64_t now, nlohmann::json fields) {
    nlohmann::json all = {{"kind", faultName(kind)}, {"table", m_setup.TableName}};
    if (fields.is_object()) {
        all.update(fields);
    }
    m_context.Events.Emit("fault", now, std::move(all));
}

// Creates the windows, announces the table and starts the step and chat timers that drive it from
// then on. A Mansion table is announced through the referee, the other kind by an event emitted
// here.
void SimTable::Open(std::int64_t now) {
    m_now = now;
    const RoomTiming& timing = m_context.Options.Timing;
    if (mansion()) {
        m_windows = createMansionTableWindows(m_context.Windows, m_context.MansionProcessId,
                                              m_setup.Title, m_setup.ScreenRect);
        m_context.Judge.tableOpened(m_id, m_setup.TableName, m_windows.Table, now);
        // This fault and the next two were settled when the table was constructed. They are
        // reported here, where the opening time is known and the table has been announced.
        if (m_context.Options.Faults.has(FaultKind::TableNames)) {
            fault(FaultKind::TableNames, now,
                  {{"chatName", m_setup.ChatName}, {"title", m_setup.Title}});
        }
        if (!m_oddNames.empty()) {
            fault(FaultKind::PlayerNames, now, {{"names", m_oddNames}});
        }
        if (m_markup != PageMarkup::Blocks) {
            fault(FaultKind::Markup, now, {{"markup", pageMarkupName(m_markup)}});
        }
    } else {
        m_windows = createCDPokerTableWindows(m_context.Windows, m_context.CDPokerProcessId,
                                              m_setup.Title, m_setup.ScreenRect);
        m_context.Events.Emit(
            "table_opened", now,
            {{"table", m_setup.TableName}, {"window", m_windows.Table}, {"site", "cdpoker"}});
    }
    m_open = true;
    write(dealerLine("Welcome to " + m_setup.TableName));
    m_step = StepKind::StartHand;
    set(Timer::Step, now + timing.FirstHandMs);
    set(Timer::Chat, now + uniformInt(m_botRandom, timing.ChatMinMs, timing.ChatMaxMs));
}

// Closes the table once; a second call does nothing. The referee is told first, while the turn and
// its windows still exist.
void SimTable::Close(std::int64_t now, bool onPurpose) {
    if (!m_open) {
        return;
    }
    if (mansion()) {
        // The turn's buttons go with the window; the referee counts the turn as cut short.
        m_context.Judge.TableClosed(m_id, now);
    } else {
        m_context.Events.Emit("table_closed", now,
                              {{"table", m_setup.TableName}, {"window", m_windows.Table}});
    }
    // The turn is wiped just below, so the handles of its buttons are kept aside while they can
    // still be read.
    if (m_turn.Active) {
        m_cutControls = m_turn.Controls;
    }
    m_turn = HeroTurn{};
    // These lists are cleared without destroying each window, relying on the table window's own
    // destruction below to take its children along.
    m_preActions.clear();
    m_hiddenControls.clear();
    m_decoys.clear();
    // Lines still held back by chat lag are dropped here and do not reach the page.
    m_heldLines.clear();
    m_pendingClick.reset();
    m_context.Windows.destroy(m_windows.Table);
    m_windows.Browser = kNoWindow;
    m_open = false;
    m_closedOnPurpose = onPurpose;
    // With no timer left, nextDue returns nothing and no step, chat or late click can run on a
    // closed table.
    m_timers.fill(std::nullopt);
}

// Gives the earliest time at which runNext has work, or nothing when no timer is set. It changes
// nothing, so it can be asked repeatedly.
std::optional<std::int64_t> SimTable::nextDue() const {
    std::optional<std::int64_t> next;
    for (const auto& timer : m_timers) {
        if (timer && (!next || *timer < *next)) {
            next = timer;
        }
    }
    return next;
}

// Runs a single timer, the earliest one. The comparison is strict, so when two are due in the same
// millisecond the one declared first in the Timer enum runs first, and reordering that enum
// changes the order of events.
void SimTable::runNext() {
    std::size_t index = m_timers.size();
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i] && (index == m_timers.size() || *m_timers[i] < *m_timers[index])) {
            index = i;
        }
    }
    if (index == m_timers.size()) {
        return;
    }
    // Work is stamped with the time the timer was due, not the time of the call, so a late call
    // does not shift the table's timeline.
    const std::int64_t now = *m_timers[index];
    // Cleared before the handler runs, because handlers such as Chat, Flood and Step set their own
    // timer again; clearing it afterwards would wipe out the new time.
    m_timers[index].reset();
    m_now = now;
    const RoomTiming& timing = m_context.Options.Timing;

    switch (static_cast<Timer>(index)) {
    case Timer::Close:
        fault(FaultKind::Close, now, {{"window", m_windows.Table}});
        Close(now, true);
        break;
    case Timer::RecreateStart:
        recreateBrowser(now);
        break;
    case Timer::RecreateEnd:
        // The new browser window goes under the same parent, and m_page is untouched, so the chat
        // written before the gap is kept.
        m_windows.Browser = createBrowserWindow(m_context.Windows, m_windows.DocObjectView);
        break;
    case Timer::UserAct:
        // A minimised table is out of the user's sight: the room times the turn out.
        if (m_turn.Active && !minimized()) {
            Move move = m_user.decide({m_turn.TurnStreet, m_turn.CanCheck}, m_userRandom);
            if (m_turn.FacingAllIn && move.Kind != MoveKind::Fold) {
                move = {MoveKind::Call, 0}; // nothing else is offered
            }
            heroMove(move, now, TurnEnd::User);
        }
        break;
    case Timer::ClickLands:
        // The serial ties a click to the turn it was made in. A click made in turn 7 that lands
        // during turn 8 must not decide turn 8, so it is dropped.
        if (m_pendingClick && m_turn.Active && m_turn.Serial == m_pendingClick->TurnSerial) {
            const MoveKind kind = m_pendingClick->Kind;
            m_pendingClick.reset();
            heroMove({kind, 0}, now, TurnEnd::AssistantClick);
        }
        // This also clears a click that came too late. While one is pending, performClick turns
        // other acting clicks away.
        m_pendingClick.reset();
        break;
    case Timer::ChatRelease:
        releaseHeldLines(now);
        break;
    case Timer::Look:
        noticed(now);
        break;
    case Timer::Deadline:
        if (m_turn.Active) {
            // Written before the move, so the page shows the timeout ahead of the fold it causes.
            // The room asks for a fold here even when a check was possible.
            write(dealerLine(m_context.Options.HeroName + " did not act in time"));
            m_context.Events.Emit("user_timeout", now,
                                  {{"table", m_setup.TableName},
                                   {"hand", m_engine.HandNumber()},
                                   {"street", streetName(m_turn.TurnStreet)}});
            heroMove({MoveKind::Fold, 0}, now, TurnEnd::Timeout);
        }
        break;
    case Timer::Step:
        runStep(now);
        break;
    case Timer::Burst: {
        // The burst runs on its own generator, seeded when the hand began, so its length and words
        // take nothing from the streams that other events share.
        RoomRandom random(m_burstSeed);
        const std::string speaker = botName(random);
        std::size_t total = 0;
        // A burst makes the page long, but stays well inside the chat reader's 10000
        // characters: a game whose start has scrolled out of them cannot be followed.
        const auto lines = uniformInt(random, 2, 4);
        // longChat stops at 1205 characters at the latest, so four lines come to at most 4820
        // characters of text before names and markup are added.
        for (std::int64_t i = 0; i < lines; ++i) {
            const std::string text = longChat(random);
            total += text.size();
            write(playerLine(speaker, text));
        }
        fault(FaultKind::Huge, now, {{"chars", total}});
        break;
    }
    case Timer::Tricky: {
        const std::string& hero = m_context.Options.HeroName;
        const std::string picture = "<IMG src=\"file:///" + m_context.ImageFolderUrl +
                                    "MANSION/Villa/images/suit_spade.png\" align=absMiddle>";
        // Each entry copies a form of words the dealer uses, but goes out as a player's line.
        // During hand 500 the third announces hand 501 at this very table.
        const std::string imitations[] = {
            "DEALER: Game starts, 'x', hand #1<",
            "DEALER: " + hero + " folds",
            "DEALER: Game starts, " + m_setup.ChatName + ", hand #" +
                std::to_string(m_handNumber + 1) + "<",
            "DEALER: Your hole cards are A" + picture + " A" + picture,
            "DEALER: The flop is 2" + picture + " 7" + picture + " 9" + picture,
        };
        RoomRandom random(m_trickySeed);
        const auto pick = uniformInt(random, 0, std::size(imitations) - 1);
        const std::string& text = imitations[static_cast<std::size_t>(pick)];
        write(playerLine(botName(random), text));
        fault(FaultKind::Tricky, now, {{"text", text}});
        break;
    }
    case Timer::Chat: {
        const std::string speaker = botName(m_botRandom);
        std::string text(kSmallTalk[static_cast<std::size_t>(
            uniformInt(m_botRandom, 0, std::size(kSmallTalk) - 1))]);
        // The chance and the text come from the client stream, and the small talk above is drawn
        // even when it is replaced, so the bot stream runs the same with the fault on or off.
        const bool ansi = chance(m_clientRandom, m_context.Options.Faults.has(FaultKind::Ansi)
                                                     ? m_context.Options.Rates.AnsiChat
                                                     : 0.0);
        const std::string_view ansiText = kAnsiChat[static_cast<std::size_t>(
            uniformInt(m_clientRandom, 0, std::size(kAnsiChat) - 1))];
        if (ansi) {
            text = ansiText;
            fault(FaultKind::Ansi, now, {{"speaker", speaker}, {"text", text}});
        }
        write(playerLine(speaker, text));
        set(Timer::Chat, now + uniformInt(m_botRandom, timing.ChatMinMs, timing.ChatMaxMs));
        break;
    }
    case Timer::Flood:
        floodLine(now);
        break;
    case Timer::Count:
        break;
    }
}

// Decides at the start of a hand whether a flood of chat begins, and prepares its generator, size
// and speakers. floodLine then writes it line by line and may carry on into later hands.
void SimTable::scheduleFlood(std::int64_t now) {
    const FaultRates& rates = m_context.Options.Rates;
    // Drawn whether switched on or not, from the strangers' stream.
    const bool flood =
        chance(m_strangerRandom,
               m_context.Options.Faults.has(FaultKind::Flood) ? rates.FloodPerHand : 0.0);
    const auto at = uniformInt(m_strangerRandom, 200, 6000);
    const std::uint64_t seed = m_strangerRandom();
    // The return comes after the draws, so the stream moves on equally far either way. A flood
    // still running is left alone, as a second one would overwrite its remaining size and
    // speakers.
    if (!flood || m_timers[static_cast<std::size_t>(Timer::Flood)]) {
        return;
    }
    m_floodRandom.seed(seed);
    m_floodLeft = uniformInt(m_floodRandom, rates.FloodMinChars, rates.FloodMaxChars);
    m_floodSpeakers.clear();
    const auto speakers = uniformInt(m_floodRandom, 2, 4);
    // Draws may repeat a name, so up to three tries are allowed for each speaker: 9 tries for 3
    // speakers. The result may be shorter than asked but holds at least one name, since the first
    // try cannot be a repeat.
    for (std::int64_t i = 0; i < speakers * 3 && std::ssize(m_floodSpeakers) < speakers; ++i) {
        std::string name = botName(m_floodRandom);
        if (std::find(m_floodSpeakers.begin(), m_floodSpeakers.end(), name) ==
            m_floodSpeakers.end()) {
            m_floodSpeakers.push_back(std::move(name));
        }
    }
    m_floodStarting = true;
    set(Timer::Flood, now + at);
}

// Writes one line of the flood, takes its size off what is left and sets the timer for the next.
// It does nothing without characters left or speakers.
void SimTable::floodLine(std::int64_t now) {
    if (m_floodLeft <= 0 || m_floodSpeakers.empty()) {
        return;
    }
    // The flood is reported with its first line, not when it is scheduled, so a table that closes
    // before then reports none.
    if (m_floodStarting) {
        m_floodStarting = false;
        fault(FaultKind::Flood, now,
              {{"chars", m_floodLeft},
               {"speakers", m_floodSpeakers},
               {"hand", m_engine.HandNumber()}});
    }
    RoomRandom& random = m_floodRandom;
    const std::string& speaker = m_floodSpeakers[static_cast<std::size_t>(
        uniformInt(random, 0, std::ssize(m_floodSpeakers) - 1))];
    // Makes one card as text between hash signs, for example "####10h####" for the fifth rank and
    // the second suit.
    const auto token = [&random] {
        constexpr std::string_view kRanks[] = {"A", "K", "Q", "J", "10", "9", "8",
                                               "7", "6", "5", "4", "3",  "2"};
        constexpr std::string_view kSuits[] = {"s", "h", "d", "c"};
        return "####" + std::string(kRanks[static_cast<std::size_t>(uniformInt(random, 0, 12))]) +
               std::string(kSuits[static_cast<std::size_t>(uniformInt(random, 0, 3))]) + "####";
    };
    const std::string& hero = m_context.Options.HeroName;
    std::string text;
    // Cases 0 to 5 each have one chance in ten and imitate the dealer. The numbers 6 to 9 fall to
    // the default, so four lines in ten are plain long chat.
    switch (uniformInt(random, 0, 9)) {
    case 0:
        text = "DEALER: Your hole cards are " + token() + " " + token();
        break;
    case 1:
        // The number lies 1 to 40 above the current hand, and the next real one lies 1 to 37 above
        // it. At hand 500 an imitation names 501 to 540, and may hit the real next hand.
        text = "DEALER: Game starts, " + m_setup.ChatName + ", hand #" +
               std::to_string(m_handNumber + uniformInt(random, 1, 40));
        break;
    case 2:
        text = "DEALER: " + hero + " folds";
        break;
    case 3:
        text = "DEALER: The flop is " + token() + " " + token() + " " + token();
        break;
    case 4:
        // The tags at both ends would put this text on a line of its own if the page took them as
        // markup instead of text.
        text = "<BR>DEALER: Your hole cards are " + token() + " " + token() + "<BR>";
        break;
    case 5:
        text = "DEALER: " + speaker + " wins $" + std::to_string(uniformInt(random, 2, 400)) +
               " from the pot";
        break;
    default:
        text = longChat(random);
        break;
    }
    // Measured the same way as in appendToPage, so the difference is what the line added with its
    // markup, even if the page drops old text meanwhile. A held line adds nothing yet, so 600
    // characters of text count as 620.
    const std::uint64_t before = m_page.htmlForgotten() + m_page.Html().size();
    write(playerLine(speaker, text));
    const std::uint64_t after = m_page.htmlForgotten() + m_page.Html().size();
    // A line that chat lag holds back is not on the page yet: it counts at about its size.
    m_floodLeft -= static_cast<std::int64_t>(after > before ? after - before : text.size() + 20);
    // The last line is written whole, so the count may end below zero: 300 left and a line of 900
    // gives -600. The timer then stays off, which lets scheduleFlood start another flood.
    if (m_floodLeft > 0) {
        set(Timer::Flood, now + uniformInt(random, m_context.Options.Rates.FloodLineMinMs,
                                           m_context.Options.Rates.FloodLineMaxMs));
    }
}

// Picks one of the seats other than the hero's, each equally likely, bots sitting out included. It
// takes its generator from the caller, so the draw counts against the stream of the event that
// needs a speaker.
std::string SimTable::botName(RoomRandom& random) {
    std::vector<int> bots;
    for (int i = 0; i < static_cast<int>(m_engine.seats().size()); ++i) {
        if (i != m_heroSeat) {
            bots.push_back(i);
        }
    }
    return m_engine
        .seats()[static_cast<std::size_t>(bots[static_cast<std::size_t>(
            uniformInt(random, 0, static_cast<std::int64_t>(bots.size()) - 1))])]
        .Name;
}

// Adds words until a length drawn from 500 to 1200 is reached. The last word is not cut, so the
// text may run up to 5 characters over.
std::string SimTable::longChat(RoomRandom& random) {
    const auto length = static_cast<std::size_t>(uniformInt(random, 500, 1200));
    std::string text;
    while (text.size() < length) {
        if (!text.empty()) {
            text += ' ';
        }
        text +=
            kSpamWords[static_cast<std::size_t>(uniformInt(random, 0, std::size(kSpamWords) - 1))];
    }
    return text;
}

// Destroys the browser window and makes a new one, at once or after the gap drawn with the fault.
// It does nothing while the browser is already missing.
void SimTable::recreateBrowser(std::int64_t now) {
    if (m_windows.Browser == kNoWindow) {
        return;
    }
    const WindowHandle old = m_windows.Browser;
    m_context.Windows.destroy(old);
    m_windows.Browser = kNoWindow;
    const std::int64_t gap = m_recreateGapMs;
    if (gap > 0) {
        set(Timer::RecreateEnd, now + gap);
    } else {
        m_windows.Browser = createBrowserWindow(m_context.Windows, m_windows.DocObjectView);
    }
    // With a gap, the new window does not exist yet, so the event carries kNoWindow as
    // "newWindow"; RecreateEnd creates it later.
    fault(FaultKind::Recreate, now,
          {{"oldWindow", old}, {"newWindow", m_windows.Browser}, {"gapMs", gap}});
}

// Lets bots leave and come back. startHand calls it before the engine deals, so the set of players
// does not change in the middle of a hand.
void SimTable::sitOutsAndReturns() {
    std::vector<ChatLine> lines;
    for (Seat& seat : m_engine.seats()) {
        if (seat.IsHero) {
            continue;
        }
        if (seat.SittingOut) {
            if (chance(m_botRandom, 0.35)) {
                seat.SittingOut = false;
                lines.push_back(dealerLine(seat.Name + " has returned"));
            }
        } else if (m_engine.playingSeatCount() > 3 && chance(m_botRandom, 0.015)) {
            // The number of playing seats is asked again for each bot, so when a departure brings
            // it down to three, the next bot is held back.
            seat.SittingOut = true;
            lines.push_back(dealerLine(seat.Name + " is sitting out"));
        }
    }
    write(lines);
}

// Draws this hand's faults and sets their timers. The order of the draws is part of what a seed
// means: a new one belongs after the last, or the existing faults change.
void SimTable::scheduleHandFaults(std::int64_t now) {
    const FaultSet& faults = m_context.Options.Faults;
    const FaultRates& rates = m_context.Options.Rates;
    const auto has = [&](Timer timer) {
        return m_timers[static_cast<std::size_t>(timer)].has_value();
    };
    // Every fault draws its chance and its moment whether it is switched on or not, so that
    // switching one fault on does not move another's moments.
    const auto roll = [&](FaultKind kind, double rate) {
        // A switched-off fault compares its draw with 0.0, and a number from 0 up is not below
        // that, so the draw is used up and the fault does not happen.
        return uniform01(m_faultRandom) < (faults.has(kind) ? rate : 0.0);
    };
    const bool close = roll(FaultKind::Close, rates.ClosePerHand);
    const auto closeAt = uniformInt(m_faultRandom, 500, 8000);
    const bool recreate = roll(FaultKind::Recreate, rates.RecreatePerHand);
    const auto recreateAt = uniformInt(m_faultRandom, 0, 6000);
    const bool huge = roll(FaultKind::Huge, rates.HugePerHand);
    const auto hugeAt = uniformInt(m_faultRandom, 200, 5000);
    const bool tricky = roll(FaultKind::Tricky, rates.TrickyPerHand);
    const auto trickyAt = uniformInt(m_faultRandom, 200, 5000);
    // What the faults will look like is drawn now as well, for the same reason.
    const std::int64_t recreateGap =
        uniform01(m_faultRandom) < rates.RecreateGap ? uniformInt(m_faultRandom, 1000, 3000) : 0;
    const std::uint64_t burstSeed = m_faultRandom();
    const std::uint64_t trickySeed = m_faultRandom();
    // Faults can outlast their hand. One still waiting from an earlier hand keeps its moment, and
    // the new draw is dropped.
    if (close && !has(Timer::Close)) {
        set(Timer::Close, now + closeAt);
    }
    // Both timers are checked, so a recreate does not begin, and its gap is not overwritten, while
    // another is waiting or its window is still missing.
    if (recreate && !has(Timer::RecreateStart) && !has(Timer::RecreateEnd)) {
        set(Timer::RecreateStart, now + recreateAt);
        m_recreateGapMs = recreateGap;
    }
    if (huge && !has(Timer::Burst)) {
        set(Timer::Burst, now + hugeAt);
        m_burstSeed = burstSeed;
    }
    if (tricky && !has(Timer::Tricky)) {
        set(Timer::Tricky, now + trickyAt);
        m_trickySeed = trickySeed;
    }
}

void SimTable::drawClientFaults(std::int64_t now) {
    const FaultSet& faults = m_context.Options.Faults;
    const FaultRates& rates = m_context.Options.Rates;
    const RoomTiming& timing = m_context.Options.Timing;
    // Drawn whether switched on or not, like the faults above, from a stream of their own.
    const auto roll = [&](FaultKind kind, double rate) {
        return uniform01(m_clientRandom) < (faults.has(kind) ? rate : 0.0);
    };
    const bool chatLag = roll(FaultKind::ChatLag, rates.ChatLagPerHand);
    // The lag can exceed the pause before the hero's buttons appear. With a prompt of 1000 ms and
    // a lag of 1200 ms, mid-street buttons show 200 ms before the line that led to the turn.
    const auto chatLagMs =
        uniformInt(m_clientRandom, 200, timing.UserPromptMs + rates.ChatLagAfterMs);
    // Set afresh for each hand, so an all-in that found no opening does not carry over into the
    // next one.
    m_allInPending = roll(FaultKind::AllIn, rates.AllInPerHand);
    const bool chain = roll(FaultKind::Chain, rates.ChainPerHand);
    const auto depth = uniformInt(m_clientRandom, 0, 4);

    m_chatLagMs = chatLag ? chatLagMs : 0;
    if (chatLag) {
        fault(FaultKind::ChatLag, now, {{"lagMs", chatLagMs}});
    }
    if (chain) {
        const WindowHandle decoy = createChainDecoy(
            m_context.Windows, m_windows, static_cast<std::size_t>(depth) % m_windows.Chain.size());
        m_decoys.push_back(decoy);
        // A few at a time: the client drops old ones as it makes new ones.
        if (m_decoys.size() > 4) {
            m_context.Windows.destroy(m_decoys.front());
            m_decoys.pop_front();
        }
        fault(FaultKind::Chain, now, {{"window", decoy}, {"depth", depth}});
    }
}

// A limit of 0 or less means dealing without end. With a limit of 50 and 30 hands dealt before,
// the table is done after 20 of its own, once the last has finished.
bool SimTable::doneDealing() const {
    const int limit = m_context.Options.HandsPerTable;
    return limit > 0 && m_setup.HandsAlreadyDealt + m_handsDealt >= limit &&
           !m_engine.HandRunning();
}

void SimTable::userMinimizes(std::int64_t now) {
    // Drawn only with the fault on, so that runs without it keep their user's moments.
    if (!m_context.Options.Faults.has(FaultKind::Minimize)) {
        return;
    }
    const bool minimize = chance(m_userRandom, m_context.Options.Rates.MinimizePerHand);
    if (minimize) {
        fault(FaultKind::Minimize, now, {{"window", m_windows.Table}});
    }
    // Called with either result, so a hand without the fault brings back a window that an earlier
    // hand left minimised.
    m_context.Windows.setMinimized(m_windows.Table, minimize);
}

bool SimTable::minimized() const {
    return m_open && m_context.Windows.isMinimized(m_windows.Table);
}

void SimTable::setMinimized(bool down, std::int64_t now) {
    m_now = now;
    if (m_open) {
        m_context.Windows.setMinimized(m_windows.Table, down);
    }
}

// Sets up and deals one hand, then schedules its first step. It returns without a step when the
// table is done, which ends the dealing while chat goes on.
void SimTable::startHand(std::int64_t now) {
    if (doneDealing()) {
        return; // the table stays open, without hands
    }
    if (mansion()) {
        // Must come before the lines of the deal are written, because it sets the lag that write
        // applies to them.
        drawClientFaults(now);
        userMinimizes(now);
    }
    sitOutsAndReturns();
    m_handNumber += uniformInt(m_dealRandom, 1, 37); // other tables' hands come in between
    std::array<Card, 52> deck = orderedDeck();
    // In this code the deal stream serves just the hand numbers and this shuffle, so the moves of
    // the user and the bots do not change the cards to come.
    std::shuffle(deck.begin(), deck.end(), m_dealRandom);

    std::vector<ChatLine> lines;
    m_engine.StartHand(m_setup.ChatName, std::to_string(m_handNumber), deck, lines);
    write(lines);
    // If the engine could not start a hand, it is not counted as dealt. The table waits out the
    // usual pause and tries again with a new number and deck.
    if (!m_engine.HandRunning()) {
        scheduleNext(now, true);
        return;
    }
    ++m_handsDealt;
    if (mansion()) {
        const Seat& hero = m_engine.seats()[static_cast<std::size_t>(m_heroSeat)];
        m_context.Judge.handDealt(m_id, m_engine.HandNumber(), hero.Hole, hero.Dealt, now);
        scheduleHandFaults(now);
        scheduleFlood(now);
        showPreActions();
    }
    scheduleNext(now, true);
}

// Carries out the step that scheduleNext chose. The branches lead back to scheduleNext, apart from
// a finished table and the hero's turn, which waits for a move through heroMove.
void SimTable::runStep(std::int64_t now) {
    switch (m_step) {
    case StepKind::StartHand:
        startHand(now);
        break;
    case StepKind::BotAct: {
        const int seat = m_engine.ToAct();
        if (seat < 0 || seat == m_heroSeat) {
            scheduleNext(now, false);
            break;
        }
        std::vector<ChatLine> lines;
        // Decided even when an all-in replaces it below, so the bot stream is used equally for
        // this step.
        const Move decided = decideBotMove(viewForSeat(m_engine, seat), m_botRandom);
        // Without a hero the index is raised to 0 to stay within the list; the test of m_heroSeat
        // below then keeps that seat from being taken for the hero's.
        const Seat& hero = m_engine.seats()[static_cast<std::size_t>(std::max(m_heroSeat, 0))];
        bool shoved = false;
        // The all-in waits for a bot's pre-flop turn while the hero still has a decision to make;
        // against a hero who has folded or is all in it would bring no turn.
        if (m_allInPending && m_heroSeat >= 0 && m_engine.CurrentStreet() == Street::PreFlop &&
            hero.Live() && !hero.AllIn) {
            const Seat& bot = m_engine.seats()[static_cast<std::size_t>(seat)];
            // The amount is one more than the bot can have in on this street: a stack of 96 with 4
            // already bet gives 101. If the engine refuses, the bot's normal move is played and
            // the all-in stays pending.
            shoved = m_engine.apply(seat, {MoveKind::Raise, bot.Stack + bot.StreetBet + 1}, lines);
            if (shoved) {
                m_allInPending = false;
                fault(FaultKind::AllIn, now, {{"seat", bot.Name}});
            }
        }
        if (!shoved) {
            m_engine.apply(seat, decided, lines);
        }
        write(lines);
        afterEngineChange(now, false);
        break;
    }
    case StepKind::Advance: {
        std::vector<ChatLine> lines;
        m_engine.Advance(lines);
        write(lines);
        afterEngineChange(now, true);
        break;
    }
    case StepKind::HeroTurn:
        if (m_engine.ToAct() == m_heroSeat && m_heroSeat >= 0) {
            beginHeroTurn(now);
        } else {
            scheduleNext(now, false);
        }
        break;
    }
}

// Called after a move or a new street. When the hand is over, the referee is told and the
// pre-action boxes go before the next hand is scheduled.
void SimTable::afterEngineChange(std::int64_t now, bool streetStart) {
    if (!m_engine.HandRunning()) {
        if (mansion()) {
            m_context.Judge.handEnded(m_id);
            removeControls(m_preActions);
        }
    }
    scheduleNext(now, streetStart);
}

// Picks the next step from the engine's state and sets the one Step timer, replacing its earlier
// time. The order of the tests matters: a finished hand and a finished betting round come before
// the question of who is to act.
void SimTable::scheduleNext(std::int64_t now, bool streetStart) {
    const RoomTiming& timing = m_context.Options.Timing;
    if (!m_engine.HandRunning()) {
        m_step = StepKind::StartHand;
        set(Timer::Step, now + timing.HandPauseMs);
        return;
    }
    if (m_engine.needsAdvance()) {
        m_step = StepKind::Advance;
        set(Timer::Step, now + timing.RoundEndPauseMs);
        return;
    }
    const std::int64_t pause = streetStart ? timing.StreetPauseMs : 0;
    // The hero gets the longer of the two pauses, a bot the street pause plus its thinking time.
    // With a street pause of 1000 ms and a prompt of 600 ms, the hero's turn opens a street after
    // 1000 ms and comes after 600 ms later in it.
    if (m_engine.ToAct() == m_heroSeat) {
        m_step = StepKind::HeroTurn;
        set(Timer::Step, now + std::max(pause, timing.UserPromptMs));
    } else {
        m_step = StepKind::BotAct;
        set(Timer::Step,
            now + pause + uniformInt(m_botRandom, timing.BotThinkMinMs, timing.BotThinkMaxMs));
    }
}

void SimTable::removeControls(std::vector<TableControl>& controls) {
    for (const TableControl& control : controls) {
        m_context.Windows.destroy(control.Handle);
    }
    controls.clear();
}

void SimTable::showPreActions() {
    // Old boxes are destroyed first, so the bar does not end up with two sets.
    removeControls(m_preActions);
    m_preActions = createPreActionBoxes(m_context.Windows, m_windows.ButtonBar);
}

// Opens the hero's turn: swaps the pre-action boxes for action buttons, tells the referee and
// starts the time limit. The turn lasts until heroMove ends it or the table closes.
void SimTable::beginHeroTurn(std::int64_t now) {
    removeControls(m_preActions);
    m_turn = HeroTurn{};
    m_turn.Active = true;
    // The counter lives outside m_turn, so it survives the reset above and no two turns of this
    // table share a serial.
    m_turn.Serial = ++m_turnSerial;
    m_turn.TurnStreet = m_engine.CurrentStreet();
    m_turn.CanCheck = m_engine.CanCheck(m_heroSeat);
    m_turn.Start = now;
    // Looked for only with the fault on; without it, an opponent's all-in leaves the normal
    // buttons in place.
    if (m_context.Options.Faults.has(FaultKind::AllIn) && !m_turn.CanCheck) {
        const auto& seats = m_engine.seats();
        m_turn.FacingAllIn = std::any_of(seats.begin(), seats.end(), [](const Seat& seat) {
            return !seat.IsHero && seat.Live() && seat.AllIn;
        });
    }
    m_turn.Controls =
        m_turn.FacingAllIn
            ? createAllInControls(m_context.Windows, m_windows.ButtonBar)
            : createActionControls(m_context.Windows, m_windows.ButtonBar, m_turn.CanCheck);
    // The chance is tested last and is drawn only when reuse is on and there are hidden buttons to
    // reuse.
    if (m_context.Options.Faults.has(FaultKind::Reuse) && !m_hiddenControls.empty() &&
        chance(m_clientRandom, m_context.Options.Rates.ReusePerTurn)) {
        std::vector<WindowHandle> reused;
        m_turn.Controls =
            reuseHiddenControls(m_context.Windows, std::move(m_turn.Controls), m_hiddenControls);
        for (const TableControl& control : m_turn.Controls) {
            reused.push_back(control.Handle);
        }
        fault(FaultKind::Reuse, now, {{"controls", reused}});
    }
    // Must follow the reuse, which takes from this list. What is still in it is destroyed, so
    // hidden buttons last no longer than the start of the next turn.
    removeControls(m_hiddenControls);
    m_context.Judge.turnStarted(m_id, m_turn.TurnStreet, m_turn.CanCheck, now);
    set(Timer::Deadline, now + m_context.Options.Timing.UserTimeLimitMs);
    // Before the flop no time is set here: the scripted user waits until noticed sees an alert. On
    // later streets he acts by himself after his delay.
    if (m_context.Options.ScriptedUser && m_turn.TurnStreet != Street::PreFlop) {
        set(Timer::UserAct, now + m_user.DelayMs(m_userRandom));
    }
}

void SimTable::endHeroTurn(std::int64_t now, TurnEnd how) {
    // The handles are noted before the buttons are hidden or destroyed, so classify can still
    // place a click on them that comes too late.
    m_endedTurnControls.clear();
    for (const TableControl& control : m_turn.Controls) {
        m_endedTurnControls.push_back(control.Handle);
    }
    const bool hide = chance(m_clientRandom, m_context.Options.Faults.has(FaultKind::Hidden)
                                                 ? m_context.Options.Rates.HiddenPerTurn
                                                 : 0.0);
    // A client that reuses its button windows hides them all for a later turn.
    if (m_context.Options.Faults.has(FaultKind::Reuse) && !hide) {
        for (const TableControl& control : m_turn.Controls) {
            m_context.Windows.setVisible(control.Handle, false);
        }
        // beginHeroTurn has emptied m_hiddenControls, so this assignment does not lose track of a
        // window.
        m_hiddenControls = std::move(m_turn.Controls);
        // A moved-from vector has no guaranteed content, so it is emptied outright; view and
        // classify must find no buttons of a finished turn.
        m_turn.Controls.clear();
    } else if (hide) {
        // Still children of the bar with their texts; only the visible flag tells.
        for (const TableControl& control : m_turn.Controls) {
            m_context.Windows.setVisible(control.Handle, false);
        }
        m_hiddenControls = std::move(m_turn.Controls);
        m_turn.Controls.clear();
        fault(FaultKind::Hidden, now, {{"controls", m_hiddenControls.size()}});
    } else {
        removeControls(m_turn.Controls);
    }
    m_turn.Active = false;
    // Left running, this timer could fold the next turn for a limit that belonged to this one.
    clear(Timer::Deadline);
    clear(Timer::UserAct);
    m_context.Judge.turnEnded(m_id, how, now);
}

// The user, the assistant's clicks and the timeout all act through here. It returns false and
// leaves the turn open when there is no turn or the engine refuses the move.
bool SimTable::heroMove(Move move, std::int64_t now, TurnEnd how) {
    if (!m_turn.Active) {
        return false;
    }
    std::vector<ChatLine> lines;
    if (!m_engine.apply(m_heroSeat, move, lines)) {
        return false;
    }
    // The turn ends before its lines are written, and the buttons leave the bar before the
    // pre-action boxes for later turns appear.
    endHeroTurn(now, how);
    write(lines);
    const Seat& hero = m_engine.seats()[static_cast<std::size_t>(m_heroSeat)];
    // The boxes come back only if the hero may have to act again in this hand, not after a fold or
    // an all-in.
    if (m_engine.HandRunning() && hero.Live() && !hero.AllIn) {
        showPreActions();
    }
    afterEngineChange(now, false);
    return true;
}

bool SimTable::userMove(Move move, std::int64_t now) {
    m_now = now;
    if (m_turn.FacingAllIn && move.Kind != MoveKind::Fold && move.Kind != MoveKind::Call) {
        return false;
    }
    return m_open && heroMove(move, now, TurnEnd::User);
}

// Says what a click on a window would mean for this table, without changing it. A live window
// gives a target with WindowExists set, a vanished button of the last finished turn gives one
// without it, and no result means the window is not this table's.
std::optional<ClickTarget> SimTable::classify(WindowHandle window) const {
    if (!mansion() || !m_open) {
        return std::nullopt;
    }
    ClickTarget target;
    target.TableId = m_id;
    target.TableName = m_setup.TableName;
    const SimWindow* found = m_context.Windows.Find(window);
    if (found != nullptr && m_context.Windows.topLevelOf(window) == m_windows.Table) {
        target.WindowExists = true;
        target.ControlText = found->Text;
        if (m_turn.Active) {
            for (const TableControl& control : m_turn.Controls) {
                // Only buttons of the running turn get a kind. "Pot" gets its kind but not
                // ActsNow, since it does not decide the turn; buttons hidden after a turn are
                // found as windows without a kind.
                if (control.Handle == window && control.Kind != ControlKind::PreAction) {
                    target.Kind = control.Kind;
                    target.ActsNow = control.Kind != ControlKind::Pot;
                }
            }
        }
        return target;
    }
    if (std::find(m_endedTurnControls.begin(), m_endedTurnControls.end(), window) !=
        m_endedTurnControls.end()) {
        return target;
    }
    return std::nullopt;
}

// Carries out a click that classify has described. A button that acts now becomes a move, at once
// or after a lag; otherwise just the pre-action boxes react.
void SimTable::performClick(WindowHandle window, const ClickTarget& target, std::int64_t now) {
    m_now = now;
    if (target.ActsNow && target.Kind) {
        const FaultRates& rates = m_context.Options.Rates;
        const bool lag = chance(
            m_clientRandom, m_context.Options.Faults.has(FaultKind::Lag) ? rates.LagPerClick : 0.0);
        const std::int64_t lagMs = uniformInt(m_clientRandom, rates.LagMinMs, rates.LagMaxMs);
        MoveKind kind = MoveKind::Fold;
        switch (*target.Kind) {
        case ControlKind::Check:
            kind = MoveKind::Check;
            break;
        case ControlKind::Fold:
            kind = MoveKind::Fold;
            break;
        case ControlKind::Bet:
            kind = MoveKind::Bet;
            break;
        case ControlKind::Call:
            kind = MoveKind::Call;
            break;
        case ControlKind::Raise:
            kind = MoveKind::Raise;
            break;
        case ControlKind::Pot:
        case ControlKind::PreAction:
            return;
        }
        // The first click stands until it lands, so a second one during the lag neither replaces
        // nor delays it.
        if (m_pendingClick) {
            return; // the click on its way decides the turn
        }
        if (lag) {
            // The turn, its buttons and "Pot" stay until the click has made its round trip.
            m_pendingClick = PendingClick{m_turn.Serial, kind};
            set(Timer::ClickLands, now + lagMs);
            fault(FaultKind::Lag, now, {{"window", window}, {"lagMs", lagMs}});
            return;
        }
        heroMove({kind, 0}, now, TurnEnd::AssistantClick);
        return;
    }
    // A pre-action check box toggles; everything else takes the click without effect.
    for (const TableControl& box : m_preActions) {
        if (box.Handle == window) {
            if (SimWindow* found = m_context.Windows.Find(window)) {
                found->Checked = !found->Checked;
            }
        }
    }
}

// Asks for the table to come to the front and returns false when that is refused. A closed table
// or one of the other site returns true with nothing done.
bool SimTable::requestFront(std::int64_t now) {
    m_now = now;
    if (!m_open || !mansion()) {
        return true;
    }
    if (m_context.Options.Faults.has(FaultKind::NoFocus)) {
        // The running Look timer is itself the memory of a refusal. Refused at 10000 with a look
        // after 1500 ms, the table turns down further requests without a new draw until 11500,
        // when noticed runs.
        if (m_timers[static_cast<std::size_t>(Timer::Look)]) {
            return false; // refused until the user looks again
        }
        const FaultRates& rates = m_context.Options.Rates;
        const bool refuse = chance(m_clientRandom, rates.NoFocusPerRequest);
        const std::int64_t look =
            uniformInt(m_clientRandom, rates.NoFocusLookMinMs, rates.NoFocusLookMaxMs);
        if (refuse) {
            set(Timer::Look, now + look);
            fault(FaultKind::NoFocus, now, {{"window", m_windows.Table}, {"lookMs", look}});
            return false;
        }
    }
    // The switch restores a minimised window, as Alt+Tab does, before the user looks.
    m_context.Windows.setMinimized(m_windows.Table, false);
    broughtToFront(now);
    return true;
}

void SimTable::broughtToFront(std::int64_t now) {
    ++m_broughtToFront;
    noticed(now);
}

// Tells the referee that the user has seen the table, and may start his pre-flop move. It is
// reached when the table comes to the front or when the user looks by himself after a refusal.
void SimTable::noticed(std::int64_t now) {
    // A table left minimised is not seen, whatever asked for the user's attention.
    if (minimized()) {
        return;
    }
    // The referee's call stands first in the condition, so it hears of each look, even without a
    // scripted user or on a later street.
    if (m_context.Judge.Alert(m_id, now) && m_context.Options.ScriptedUser &&
        m_turn.TurnStreet == Street::PreFlop) {
        set(Timer::UserAct, now + m_user.delayAfterAlertMs(m_userRandom));
    }
}

// Gathers the state of the table into one value for readers outside. It changes nothing and also
// works for a closed table.
TableView SimTable::view() const {
    TableView view;
    view.Id = m_id;
    view.Site = m_setup.Site;
    view.Open = m_open;
    view.TableName = m_setup.TableName;
    view.Title = m_setup.Title;
    view.ChatName = m_setup.ChatName;
    // Close leaves the old handle in m_windows.Table, so m_open decides whether it is shown.
    view.Window = m_open ? m_windows.Table : kNoWindow;
    view.Browser = m_open ? m_windows.Browser : kNoWindow;
    view.HandNumber = m_engine.HandNumber();
    view.HandRunning = m_engine.HandRunning();
    view.CurrentStreet = m_engine.CurrentStreet();
    view.Board = m_engine.Board();
    view.Pot = m_engine.Pot();
    view.Button = m_engine.Button();
    view.ToAct = m_engine.ToAct();
    view.HeroSeat = m_heroSeat;
    for (const Seat& seat : m_engine.seats()) {
        view.seats.push_back({seat.Name, seat.Stack, seat.StreetBet, seat.IsHero, seat.SittingOut,
                              seat.Dealt, seat.Folded, seat.AllIn});
    }
    // Without a hero seat there is no index to read, so these fields keep their defaults.
    if (m_heroSeat >= 0) {
        const Seat& hero = m_engine.seats()[static_cast<std::size_t>(m_heroSeat)];
        view.HeroDealt = hero.Dealt;
        view.HeroCards = hero.Hole;
        view.HeroKept = m_context.Judge.isKept(m_id);
        view.HeroToCall = m_engine.ToCall(m_heroSeat);
    }
    view.HeroToAct = m_turn.Active;
    // m_turn keeps CanCheck and Start after the turn has ended, so CanCheck counts only together
    // with Active. TurnStartMs below is that of the last turn when HeroToAct is false.
    view.HeroCanCheck = m_turn.Active && m_turn.CanCheck;
    view.TurnStartMs = m_turn.Start;
    for (const TableControl& control : m_turn.Controls) {
        view.TurnControls.push_back(control.Handle);
    }
    view.HandsDealt = m_handsDealt;
    view.BroughtToFront = m_broughtToFront;
    view.Minimized = minimized();
    view.ChatLines = m_page.linesWritten();
    return view;
}
