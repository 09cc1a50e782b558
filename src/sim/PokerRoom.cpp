// The simulated room: its desktop, its tables, its thread and the ports' entry points.
#include "sim/PokerRoom.h"

#include "common/text/AsciiText.h"
#include "platform/Shell.h"
#include "sim/ChatFormat.h"

#include <algorithm>
#include <utility>

namespace {

// The end of a page's HTML of at most maxChars, starting at a line's start: a line cut in the
// middle could leave half a tag.
std::string_view pageTail(std::string_view html, std::size_t maxChars) {
    if (html.size() <= maxChars) {
        return html;
    }
    // The text is longer than maxChars here, so start is at least 1 and the character before it
    // exists. For "ab\ncd\n" and 4 the cut falls at 2, within the first line's end, and moves on
    // to 3, giving "cd\n". A last line that does not fit gives an empty tail.
    std::size_t start = html.size() - maxChars;
    if (html[start - 1] != '\n') {
        const std::size_t lineEnd = html.find('\n', start);
        start = lineEnd == std::string_view::npos ? html.size() : lineEnd + 1;
    }
    return html.substr(start);
}

// The windows and the list from processes() carry the same ids, which is what lets a window be
// matched to its program.
constexpr std::uint32_t kExplorerProcess = 1500;
constexpr std::uint32_t kMansionProcess = 3412;
constexpr std::uint32_t kCDPokerProcess = 2788;
constexpr std::uint32_t kOtherProcess = 1964;

constexpr std::string_view kQuotedChatNames[] = {
    "'Lido Deck'",    "'Rialto'",   "'Murano'",   "'San Marco'", "'Giudecca'", "'Burano'",
    "'Canal Grande'", "'Ca d'Oro'", "'Torcello'", "'Zattere'",   "'Arsenale'", "'Dorsoduro'"};
// What real rooms call their tables, as the game-start line writes them (the page escapes
// "&" and "<"); "\xFC" and "\xF6" are the Windows-1252 bytes of "ü" and "ö".
constexpr std::string_view kPunctuatedChatNames[] = {
    "'Lido (6-max)'",      "'Monte-Carlo'",          "'Dr. No'",
    "'Z\xFCrich'",         "'Lido wins Deck'",       "'Paris, Texas'",
    "'St. Moritz [Rush]'", "'Malm\xF6/G\xF6teborg'", "'I <3 Poker'",
    "'Ca' d'Oro'"};
constexpr std::string_view kPunctuatedTournamentName = "'Sit & Go #12 - Turbo'";
constexpr std::string_view kCDPokerNames[] = {"Rio", "Copacabana", "Ipanema", "Leblon"};

struct CashStakes {
    std::int64_t SmallBlind;
    std::int64_t BigBlind;
};
constexpr CashStakes kCashStakes[] = {{50, 100}, {100, 200}, {25, 50}};

std::string stakesText(const Stakes& stakes) {
    return formatAmount(stakes.SmallBlind, false) + "/" + formatAmount(stakes.BigBlind, false);
}

// The index wraps round the list, so any number of tables gets stakes. Amounts are in cents and
// the buy-in is 100 big blinds: index 0 gives 50/100 with 10000.
Stakes cashStakes(std::size_t index) {
    const CashStakes& cash = kCashStakes[index % std::size(kCashStakes)];
    Stakes stakes;
    stakes.SmallBlind = cash.SmallBlind;
    stakes.BigBlind = cash.BigBlind;
    stakes.BuyIn = cash.BigBlind * 100;
    return stakes;
}

Stakes tournamentStakes() {
    Stakes stakes;
    stakes.SmallBlind = 10;
    stakes.BigBlind = 20;
    stakes.BuyIn = 1500;
    stakes.Chips = true;
    return stakes;
}

// The table's own name joins the title between the number and the stakes when the room
// shows it there; the number stays first, as discovery looks for it.
std::string titleName(std::string_view chatName, bool shown) {
    // "'Rialto'" becomes "Rialto - ". A name without both quotes, such as the digit name "Table
    // 8", adds nothing, so the title does not get a second table number.
    if (!shown || chatName.size() < 2 || chatName.front() != '\'' || chatName.back() != '\'') {
        return "";
    }
    return std::string(chatName.substr(1, chatName.size() - 2)) + " - ";
}

std::string cashTitle(std::int64_t number, const Stakes& stakes, std::string_view chatName = {},
                      bool nameShown = false) {
    return "Table " + std::to_string(number) + " - " + titleName(chatName, nameShown) +
           stakesText(stakes) + " NL Hold'em";
}

std::string tournamentTitle(std::int64_t number, std::string_view chatName = {},
                            bool nameShown = false) {
    return "Tournament " + std::to_string(number) + " - " + titleName(chatName, nameShown) +
           "$5 Sit & Go NL Hold'em";
}

} // namespace

PokerRoom::PokerRoom(IClock& clock, RoomOptions options)
    : m_clock(clock), m_options(std::move(options)), m_events(m_options.EventSink),
      m_referee(m_options.PlaySettingsSource, m_events),
      m_context{m_windows,
                m_referee,
                m_events,
                m_options,
                ImageFolderUrl(kCommonAppDataFolder),
                kMansionProcess,
                kCDPokerProcess},
      m_random(deriveRandom(m_options.Seed, 0, RandomStream::Room)),
      m_hangRandom(deriveRandom(m_options.Seed, 0, RandomStream::Faults)),
      m_freezes(deriveRandom(m_options.Seed, 0, RandomStream::Client),
                deriveRandom(m_options.Seed, 0, RandomStream::Clicks),
                m_options.Faults.has(FaultKind::Freeze), m_options.Rates, m_clock.NowMs()) {
    // Runs inside m_freezes while the room's lock is held. The time given is the spell's own
    // start, which can lie before the present when several seconds are caught up on at once.
    m_freezeStarted = [this](std::int64_t from, std::int64_t until, bool atClick) {
        m_referee.clientFrozen(from, until, atClick);
        m_events.Emit(
            "fault", from,
            {{"kind", faultName(FaultKind::Freeze)}, {"untilMs", until}, {"atClick", atClick}});
    };
    std::lock_guard lock(m_mutex);
    m_now = m_clock.NowMs();
    createDesktopLocked();

    // The installation time also decides whether startProgram works, so a client that is set to
    // run but not installed is not opened.
    if (m_options.ClientInstalled) {
        m_installedAt = m_now;
    }
    if (m_options.ClientRunning && m_options.ClientInstalled) {
        openMansionClientLocked();
    }
    // Counting on from the Mansion tables keeps the cascade of windows from starting again at the
    // same place.
    int index = static_cast<int>(m_tables.size());
    for (int i = 0; i < m_options.CDPokerTables; ++i, ++index) {
        TableSetup setup;
        setup.Site = TableSite::CDPoker;
        setup.TableStakes = cashStakes(1);
        const std::string name(
            kCDPokerNames[static_cast<std::size_t>(i) % std::size(kCDPokerNames)]);
        setup.TableName = name;
        setup.Title = "CDPoker - " + name;
        setup.ChatName = name;
        setup.ScreenRect = screenRect(index);
        setup.FirstHandNumber = 77001 + i * 1000;
        openTableLocked(std::move(setup), m_now);
    }
}

// The thread works on the members, so it has to be joined before they are destroyed.
PokerRoom::~PokerRoom() {
    stop();
}

// Each table is shifted 36 right and 28 down from the one before: index 2 gives {112, 86, 908,
// 665}.
WindowRect PokerRoom::screenRect(int index) const {
    const std::int32_t left = 40 + 36 * index;
    const std::int32_t top = 30 + 28 * index;
    return {left, top, left + 796, top + 579};
}

void PokerRoom::createDesktopLocked() {
    const auto topLevel = [this](std::string className, std::string title, std::uint32_t process,
                                 bool visible) {
        NewWindow window;
        window.ClassName = std::move(className);
        window.Text = std::move(title);
        window.ProcessId = process;
        window.Visible = visible;
        window.Rect = {0, 0, 800, 600};
        window.Style = kStyleOverlappedWindow;
        return m_windows.create(window);
    };
    topLevel("Shell_TrayWnd", "", kExplorerProcess, true);
    topLevel("Progman", "Program Manager", kExplorerProcess, true);
    // Things discovery has to pass over: another program's "TNGAME" window with a table-like
    // title, the CDPoker lobby, and a hidden Mansion window with a table title.
    topLevel("TNGAME", "Table 55 - Solitaire", kOtherProcess, true);
    if (m_options.CDPokerTables > 0) {
        topLevel("TNGAME", "CDPoker: Nickname " + m_options.HeroName + " - Lobby", kCDPokerProcess,
                 true);
    }
}

// Every call opens a full set of tables, so callers first make sure that the client is installed
// and not running yet.
void PokerRoom::openMansionClientLocked() {
    m_clientRunning = true;
    const auto topLevel = [this](std::string title, bool visible) {
        NewWindow window;
        window.ClassName = "TNGAME";
        window.Text = std::move(title);
        window.ProcessId = kMansionProcess;
        window.Visible = visible;
        window.Rect = {0, 0, 800, 600};
        window.Style = kStyleOverlappedWindow;
        m_windows.create(window);
    };
    // A hidden Mansion window with a table title, for discovery to pass over, and the lobby.
    topLevel("Table 100200 - $2/$4 NL Hold'em", false);
    topLevel("Mansion Poker - Lobby", true);

    m_nextTableNumber = 938344;
    const std::int64_t firstHand = 4113377 + uniformInt(m_random, 0, 5000);
    // When the client is started later by startProgram, the CDPoker tables may already be there;
    // positions and hand numbers go on after them.
    int index = static_cast<int>(m_tables.size());
    for (int i = 0; i < m_options.CashTables; ++i, ++index) {
        TableSetup setup;
        setup.TableStakes = cashStakes(static_cast<std::size_t>(i));
        setup.TableName = "Table " + std::to_string(m_nextTableNumber);
        // Applies to the second cash table and every third one after it: i = 1 is called "Table 8"
        // and i = 4 "Table 11" in the chat, while the window title carries another number. Such a
        // table does not use up a name from the list.
        const bool digits = m_options.DigitChatNames && i % 3 == 1;
        setup.ChatName = digits ? "Table " + std::to_string(7 + i) : nextChatNameLocked();
        setup.Title =
            cashTitle(m_nextTableNumber, setup.TableStakes, setup.ChatName, namesInTitles());
        setup.ScreenRect = screenRect(index);
        setup.FirstHandNumber = firstHand + index * 17;
        openTableLocked(std::move(setup), m_now);
        // The number only ever grows, here and in reopenLocked, so no two cash tables share one.
        m_nextTableNumber += uniformInt(m_random, 20, 400);
    }
    if (m_options.TournamentTable) {
        TableSetup setup;
        setup.Tournament = true;
        setup.TableStakes = tournamentStakes();
        setup.TableName = "Tournament 5123";
        setup.ChatName = namesInTitles() ? std::string(kPunctuatedTournamentName) : "'Sit and Go'";
        setup.Title = tournamentTitle(5123, setup.ChatName, namesInTitles());
        setup.ScreenRect = screenRect(index);
        setup.FirstHandNumber = firstHand + index * 17;
        openTableLocked(std::move(setup), m_now);
        ++index;
    }
}

bool PokerRoom::namesInTitles() const {
    return m_options.Faults.has(FaultKind::TableNames);
}

// Wraps round, so a long run with many replacements sees the names again from the start of the
// list.
std::string PokerRoom::nextChatNameLocked() {
    const auto index = static_cast<std::size_t>(m_nextChatName++);
    if (m_options.Faults.has(FaultKind::TableNames)) {
        return std::string(kPunctuatedChatNames[index % std::size(kPunctuatedChatNames)]);
    }
    return std::string(kQuotedChatNames[index % std::size(kQuotedChatNames)]);
}

// The id is the table's position plus one. Entries stay in m_tables after a table closes, so an id
// is not used twice and still finds its record.
void PokerRoom::openTableLocked(TableSetup setup, std::int64_t now) {
    const int id = static_cast<int>(m_tables.size()) + 1;
    m_tables.push_back({std::make_unique<SimTable>(id, std::move(setup), m_context), {}});
    m_tables.back().Live->Open(now);
}

// Null both for an id that was never given out and for a closed table; callers treat the two
// alike.
SimTable* PokerRoom::liveTableLocked(int tableId) const {
    if (tableId < 1 || tableId > static_cast<int>(m_tables.size())) {
        return nullptr;
    }
    return m_tables[static_cast<std::size_t>(tableId - 1)].Live.get();
}

// The record is built while the live table still exists, and any SimTable pointer to it is dead
// afterwards. An entry has either Live or Closed set, which the loops over m_tables rely on when
// they read Closed wherever Live is null.
void PokerRoom::retireLocked(int tableId) {
    TableEntry& entry = m_tables[static_cast<std::size_t>(tableId - 1)];
    entry.Closed.emplace(*entry.Live);
    entry.Live.reset();
}

void PokerRoom::reopenLocked(const ClosedTable& closed, std::int64_t now) {
    TableSetup setup = closed.Setup();
    m_nextTableNumber += uniformInt(m_random, 100, 900);
    if (setup.Tournament) {
        const std::int64_t number = 5123 + static_cast<std::int64_t>(m_tables.size());
        setup.TableName = "Tournament " + std::to_string(number);
        setup.Title = tournamentTitle(number, setup.ChatName, namesInTitles());
    } else {
        setup.TableName = "Table " + std::to_string(m_nextTableNumber);
        setup.ChatName = nextChatNameLocked();
        setup.Title =
            cashTitle(m_nextTableNumber, setup.TableStakes, setup.ChatName, namesInTitles());
    }
    // The replacement's numbers start clear of the old table's: after hand 4113400 they go on from
    // 4114400. A table closed before its first hand passes on its own first number. HandNumber
    // must be a decimal number, or stoll throws.
    setup.FirstHandNumber = closed.view().HandNumber.empty()
                                ? setup.FirstHandNumber
                                : std::stoll(closed.view().HandNumber) + 1000;
    setup.HandsAlreadyDealt += closed.view().HandsDealt;
    // Has to be the last step: closed refers into m_tables, and adding an entry there may move the
    // records.
    openTableLocked(std::move(setup), now);
}

// A second call while the thread exists does nothing. After stop the thread is no longer joinable,
// so the room can be started again, and for that m_stopping must be reset before the new thread
// looks at it.
void PokerRoom::Start() {
    if (m_thread.joinable()) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_stopping = false;
        m_running = true;
    }
    m_thread = std::thread([this] { run(); });
}

void PokerRoom::stop() {
    {
        // Setting the flag under the lock keeps run from missing it between its check and its
        // wait. The lock must be released again before the join, since run needs it to leave its
        // loop.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    std::lock_guard lock(m_mutex);
    // Cleared only after the join, because nowLocked looks for stalls only while the thread is
    // meant to be entering regularly.
    m_running = false;
}

void PokerRoom::run() {
    // The lock is held for the whole round and given up only inside wait_for, which is when calls
    // from other threads get in.
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        const std::int64_t now = nowLocked();
        advanceLocked(now);
        // An event 40 ms away gives a wait of 40 and an overdue one a wait of 1; none at all, or
        // one beyond the limit, gives the longest wait.
        const std::optional<std::int64_t> next = nextEventLocked();
        // Waking at least every 250 program ms keeps the room close to the clock even if it
        // is adjusted; a call that changes the schedule wakes it at once.
        const std::int64_t wait =
            next ? std::clamp<std::int64_t>(*next - now, 1, kLongestWaitMs) : kLongestWaitMs;
        // m_poked keeps a wake-up that was sent while the thread was not waiting; by notify alone
        // it would be lost and the new schedule seen too late.
        m_wake.wait_for(lock, m_clock.realDuration(wait), [this] { return m_stopping || m_poked; });
        m_poked = false;
    }
}

// Gives the room's time, which does not run backwards: if the clock goes from 5000 back to 4990,
// the answer stays 5000. It also notes the entry, which is what the stall check of the next one
// measures from.
std::int64_t PokerRoom::nowLocked() {
    const std::int64_t clockNow = m_clock.NowMs();
    // The room's thread enters within kLongestWaitMs of any entry before it; a later entry
    // means that the process was kept from the CPU meanwhile, the room's thread and every
    // monitor alike: time in which no program on that machine could have acted.
    if (m_running && m_lastEntryMs >= 0 && clockNow > m_lastEntryMs + kLongestWaitMs) {
        // The part within the longest wait is normal and not counted: an entry at 10000 followed
        // by one at 10900 makes a stall from 10250 to 10900.
        const std::int64_t from = m_lastEntryMs + kLongestWaitMs;
        m_referee.processStalled(from, clockNow);
        m_events.Emit("stall", from, {{"untilMs", clockNow}});
    }
    m_lastEntryMs = std::max(m_lastEntryMs, clockNow);
    m_now = std::max(m_now, clockNow);
    return m_now;
}

// The earliest of the planned replacements and the live tables' due times, or nullopt when nothing
// is planned. Client freezes are left out, as advanceLocked draws them whenever it runs.
std::optional<std::int64_t> PokerRoom::nextEventLocked() const {
    std::optional<std::int64_t> next;
    for (const Reopen& reopen : m_reopens) {
        if (!next || reopen.At < *next) {
            next = reopen.At;
        }
    }
    for (const TableEntry& entry : m_tables) {
        const std::optional<std::int64_t> due =
            entry.Live ? entry.Live->nextDue() : std::optional<std::int64_t>();
        if (due && (!next || *due < *next)) {
            next = due;
        }
    }
    return next;
}

// Brings the room up to the given time by running what is due, one event at a time and in order of
// time. The choice is made afresh after each event, because it may have changed a table's next due
// time or added a replacement. The loop ends when nothing is due any more, so runNext has to move
// its table's due time on.
void PokerRoom::advanceLocked(std::int64_t now) {
    m_now = std::max(m_now, now);
    // The spells come first, so that the referee knows them when it judges the turns below.
    m_freezes.advanceTo(m_now, m_freezeStarted);
    while (true) {
        // The earliest due event first; ties go to replacements, then to tables in order.
        std::optional<std::int64_t> best;
        // An index equal to the size means that no replacement has been chosen.
        std::size_t reopenIndex = m_reopens.size();
        SimTable* table = nullptr;
        for (std::size_t i = 0; i < m_reopens.size(); ++i) {
            if (m_reopens[i].At <= m_now && (!best || m_reopens[i].At < *best)) {
                best = m_reopens[i].At;
                reopenIndex = i;
            }
        }
        for (const TableEntry& candidate : m_tables) {
            const std::optional<std::int64_t> due =
                candidate.Live ? candidate.Live->nextDue() : std::optional<std::int64_t>();
            // With a replacement due at 500 and tables due at 500 and 480, the table at 480 runs
            // first, then the replacement, then the other table.
            if (due && *due <= m_now && (!best || *due < *best)) {
                best = due;
                table = candidate.Live.get();
                reopenIndex = m_reopens.size();
            }
        }
        if (!best) {
            return;
        }
        if (table == nullptr) {
            // Copied and taken off the list before the table is opened, so the same replacement
            // cannot run twice.
            const Reopen reopen = m_reopens[reopenIndex];
            m_reopens.erase(m_reopens.begin() + static_cast<std::ptrdiff_t>(reopenIndex));
            // The table opens at the time it was due and not at m_now, so a room that catches up
            // late gets the same course of events as one that was on time.
            reopenLocked(*m_tables[static_cast<std::size_t>(reopen.ClosedTableId - 1)].Closed,
                         reopen.At);
            continue;
        }
        table->runNext();
        // A table that closed other than on purpose gets no replacement. The delay is counted from
        // the event's own time, again to be independent of how late the room caught up.
        if (!table->isOpen()) {
            const int id = table->Id();
            if (table->closedOnPurpose()) {
                m_reopens.push_back({*best + m_options.Timing.ReopenDelayMs, id});
            }
            retireLocked(id);
        }
    }
}

// Reads the clock directly and not through nowLocked, so a step neither reports a stall nor counts
// as an entry.
void PokerRoom::pump() {
    std::lock_guard lock(m_mutex);
    advanceLocked(m_clock.NowMs());
}

std::optional<std::int64_t> PokerRoom::nextEventTime() const {
    std::lock_guard lock(m_mutex);
    return nextEventLocked();
}

std::vector<ProcessEntry> PokerRoom::processes() const {
    std::vector<ProcessEntry> processes = {
        {"System Idle Process", 0},
        {"System", 4},
        {"C:\\WINDOWS\\explorer.exe", kExplorerProcess},
        {std::string(kOtherProgram), kOtherProcess},
    };
    std::lock_guard lock(m_mutex);
    if (m_clientRunning) {
        processes.push_back({std::string(kMansionProgram), kMansionProcess});
    }
    if (m_options.CDPokerTables > 0) {
        processes.push_back({std::string(kCDPokerProgram), kCDPokerProcess});
    }
    return processes;
}

// The click lands even while the client is frozen, and no freeze is drawn for it; pressComes and
// sendClick are the ways in that reckon with freezes.
void PokerRoom::Click(WindowHandle control) {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = nowLocked();
    advanceLocked(now);
    clickLocked(control, now);
}

// A button belongs to the client through its top-level window. Where none is found the answer is
// false, so frozenUntilLocked takes such a window as responsive.
bool PokerRoom::mansionClientWindowLocked(WindowHandle window) const {
    const SimWindow* top = m_windows.Find(m_windows.topLevelOf(window));
    return top != nullptr && top->ProcessId == kMansionProcess;
}

// Asks about m_now, so the room has to be advanced first, or a spell that has begun since would be
// missed.
std::optional<std::int64_t> PokerRoom::frozenUntilLocked(WindowHandle window) const {
    if (!mansionClientWindowLocked(window)) {
        return std::nullopt;
    }
    return m_freezes.frozenUntil(m_now);
}

// Draws the freeze the press may cause and returns how long the client will take to answer; the
// waiting is left to the caller. The time is real time and rounded up, so that waiting it out does
// not end just before the spell does.
std::chrono::milliseconds PokerRoom::pressComes(WindowHandle control) {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = nowLocked();
    advanceLocked(now);
    if (mansionClientWindowLocked(control)) {
        m_freezes.clickComes(now, m_freezeStarted);
    }
    const std::optional<std::int64_t> until = frozenUntilLocked(control);
    if (!until) {
        return std::chrono::milliseconds(0);
    }
    return std::chrono::ceil<std::chrono::milliseconds>(m_clock.realDuration(*until - now));
}

// Waits for the client in program time, for limitMs at the most. A spell with 300 left and a limit
// of 200 sleeps 200 and gives false; one with 150 left sleeps only 150.
bool PokerRoom::clientAnswersWithin(WindowHandle window, std::int64_t limitMs) {
    std::int64_t waitMs = 0;
    {
        std::lock_guard lock(m_mutex);
        const std::int64_t now = nowLocked();
        advanceLocked(now);
        const std::optional<std::int64_t> until = frozenUntilLocked(window);
        if (!until) {
            return true;
        }
        waitMs = std::min(*until - now, limitMs);
    }
    // Slept without the lock, so the room's thread and other callers go on.
    m_clock.sleepMs(waitMs);
    std::lock_guard lock(m_mutex);
    // Time has passed and another spell may have begun meanwhile, so having slept to the old end
    // is not enough to say that the client answers.
    advanceLocked(nowLocked());
    return !frozenUntilLocked(window);
}

// Takes the click in three steps: the press may start a freeze, the client gets its time to
// answer, and only then does the click land. The lock is released between the steps because
// clientAnswersWithin takes it itself and sleeps.
bool PokerRoom::sendClick(WindowHandle control) {
    {
        std::lock_guard lock(m_mutex);
        advanceLocked(nowLocked());
        if (mansionClientWindowLocked(control)) {
            m_freezes.clickComes(m_now, m_freezeStarted);
        }
    }
    if (clientAnswersWithin(control, kPressAnswerLimitMs)) {
        std::lock_guard lock(m_mutex);
        const std::int64_t now = nowLocked();
        advanceLocked(now);
        // Answered the press in time, the client takes the release at once after it; a press
        // not answered in time gets none, as from the Windows port.
        if (!frozenUntilLocked(control)) {
            // Judged even when it is no window: the attempt is the assistant's mistake.
            const bool window = m_windows.Exists(control);
            // Whether the window exists had to be asked before this call, since the click may
            // change the table's windows.
            clickLocked(control, now);
            return window;
        }
    }
    // Reached when the client did not answer in time or was frozen again by the second look. The
    // click is neither judged nor carried out, only logged.
    std::lock_guard lock(m_mutex);
    m_events.Emit("click_not_taken", nowLocked(), {{"window", control}});
    return false;
}

// Asks by process where pressComes asks by window, and draws no freeze for a click. A process
// other than the Mansion client gets 0.
std::chrono::milliseconds PokerRoom::clientFrozenFor(std::uint32_t roomProcessId) {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = nowLocked();
    advanceLocked(now);
    const std::optional<std::int64_t> until = m_freezes.frozenUntil(now);
    if (roomProcessId != kMansionProcess || !until) {
        return std::chrono::milliseconds(0);
    }
    return std::chrono::ceil<std::chrono::milliseconds>(m_clock.realDuration(*until - now));
}

void PokerRoom::clickLocked(WindowHandle control, std::int64_t now) {
    std::optional<ClickTarget> target;
    SimTable* owner = nullptr;
    for (const TableEntry& entry : m_tables) {
        // Closed tables are asked too, so a late click is still counted as theirs. The owner then
        // stays null and nothing is carried out.
        target = entry.Live ? entry.Live->classify(control) : entry.Closed->classify(control);
        if (target) {
            owner = entry.Live.get();
            break;
        }
    }
    // No table claims the control, so the referee gets what the window itself shows. If there is
    // no such window either, the target keeps its defaults.
    if (!target) {
        target = ClickTarget{};
        if (const SimWindow* window = m_windows.Find(control)) {
            target->WindowExists = true;
            target->ControlText = window->Text;
            if (const SimWindow* top = m_windows.Find(m_windows.topLevelOf(control))) {
                target->TableName = top->Text;
            }
        }
    }
    // Judged before it is carried out, because performing the click may change the very turn it
    // has to be judged against.
    m_referee.Click(*target, control, now);
    if (owner != nullptr) {
        owner->performClick(control, *target, now);
    }
    // The click may have moved the next event, so the thread must work out its wait anew.
    m_poked = true;
    m_wake.notify_all();
}

void PokerRoom::bringToFront(WindowHandle window) {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = nowLocked();
    advanceLocked(now);
    const WindowHandle top = m_windows.topLevelOf(window);
    // Stays true for windows that are no live table's, which are raised without asking; a table's
    // own answer decides for its window.
    bool raised = true;
    for (const TableEntry& entry : m_tables) {
        if (entry.Live && top != kNoWindow && entry.Live->TableWindow() == top) {
            raised = entry.Live->requestFront(now);
        }
    }
    if (raised) {
        m_windows.bringToFront(window);
    }
    m_poked = true;
    m_wake.notify_all();
}

void PokerRoom::signGiven(WindowHandle tableWindow, std::int64_t atMs) {
    std::lock_guard lock(m_mutex);
    // Events due by now run first, so that a turn which has already begun is known to the referee
    // before the sign is. The sign itself keeps the caller's time, and a window that is no live
    // table's is ignored.
    advanceLocked(nowLocked());
    for (const TableEntry& entry : m_tables) {
        if (entry.Live && entry.Live->TableWindow() == tableWindow) {
            m_referee.signGiven(entry.Live->Id(), atMs);
        }
    }
}

std::int64_t PokerRoom::watchOnlyReads() const {
    std::lock_guard lock(m_mutex);
    return m_watchOnlyReads;
}

std::string PokerRoom::readBodyProperty(WindowHandle browserWindow, std::string_view property) {
    std::string page;
    readBodyPropertyInto(browserWindow, property, page);
    return page;
}

void PokerRoom::readBodyPropertyInto(WindowHandle browserWindow, std::string_view property,
                                     std::string& page) {
    // Cleared first because readPage may not call back at all: for an unknown window, another
    // property or a hang the caller gets an empty page and not its old contents.
    page.clear();
    readPage(browserWindow, property, [&page](std::string_view whole) { page.assign(whole); });
}

void PokerRoom::readBodyTailInto(WindowHandle browserWindow, std::string_view property,
                                 std::size_t limit, std::string& tail) {
    tail.clear();
    readPage(browserWindow, property, [&tail, limit](std::string_view whole) {
        // Cuts at the exact character, unlike pageTail, so the tail may begin in the middle of a
        // tag: a limit of 100 on a page of 250 starts at 150.
        tail.assign(whole.substr(whole.size() > limit ? whole.size() - limit : 0));
    });
}

// Calls copy once at the most, with the lock held and a view of the table's own page. The callback
// must therefore take its copy at once and must not call back into the room.
void PokerRoom::readPage(WindowHandle browserWindow, std::string_view property,
                         const std::function<void(std::string_view page)>& copy) {
    {
        std::lock_guard lock(m_mutex);
        const std::int64_t now = nowLocked();
        advanceLocked(now);
        const SimTable* table = nullptr;
        for (const TableEntry& candidate : m_tables) {
            if (candidate.Live && browserWindow != kNoWindow &&
                candidate.Live->BrowserWindow() == browserWindow) {
                table = candidate.Live.get();
            }
        }
        if (table == nullptr) {
            return;
        }
        // Counted before the hang is drawn, so a read that gets no answer counts as well.
        if (table->Setup().Site == TableSite::CDPoker) {
            ++m_watchOnlyReads;
        }
        const bool hang =
            chance(m_hangRandom,
                   m_options.Faults.has(FaultKind::Hang) ? m_options.Rates.HangPerRead : 0.0);
        if (!hang) {
            if (property == "innerHTML") {
                copy(table->Page().Html());
            } else if (property == "innerText") {
                copy(table->Page().Text());
            }
            return;
        }
        m_events.Emit("fault", now,
                      {{"kind", faultName(FaultKind::Hang)},
                       {"table", table->Setup().TableName},
                       {"window", browserWindow}});
    }
    // The client does not answer; the reader gives up at its limit. The lock is not held,
    // so the room and the other tables go on meanwhile.
    m_clock.sleepMs(m_options.Timing.HangReadMs);
}

namespace {

// A desktop path as the file system compares it: case ignored, doubled separators as one.
std::string comparablePath(const std::string& path) {
    // Only backslashes are merged, and a whole run of them becomes one, so "C:\\Games\\\A.exe" and
    // "c:\games\a.exe" compare equal.
    std::string out;
    for (const char c : path) {
        const char lower = asciiLower(c);
        if (lower == '\\' && !out.empty() && out.back() == '\\') {
            continue;
        }
        out += lower;
    }
    return out;
}

bool samePath(const std::string& a, std::string_view b) {
    return comparablePath(a) == comparablePath(std::string(b));
}

// Whether the address's host is the room's web site (or one of its hosts).
bool onRoomSite(const std::string& address) {
    constexpr std::string_view kSite = "mansionpoker.com";
    // Used here for the lower case alone; the forward slashes after the scheme are not merged, so
    // the search for them still works.
    std::string lower = comparablePath(address);
    const std::size_t scheme = lower.find("://");
    std::string host = lower.substr(scheme == std::string::npos ? 0 : scheme + 3);
    host = host.substr(0, host.find_first_of("/?#:"));
    // The dot before the site's name is required, so a host that merely ends in the same letters
    // does not match. The size test comes first because it keeps the index of that dot in range.
    return host == kSite || (host.size() > kSite.size() && host.ends_with(kSite) &&
                             host[host.size() - kSite.size() - 1] == '.');
}

} // namespace

bool PokerRoom::clientInstalledLocked(std::int64_t now) const {
    // The time may lie in the future, while the setup is still running; until then the client
    // counts as not installed.
    return m_installedAt && *m_installedAt <= now;
}

bool PokerRoom::fileExists(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    if (samePath(path, kMansionProgram)) {
        // The method is const and does not advance the room, so it takes the later of the room's
        // time and the clock's. The program thus appears on time even if nothing else has entered
        // the room since.
        return clientInstalledLocked(std::max(m_now, m_clock.NowMs()));
    }
    return m_options.CDPokerTables > 0 && samePath(path, kCDPokerProgram);
}

void PokerRoom::startProgram(const std::string& path) {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = nowLocked();
    advanceLocked(now);
    // Logged before the path is looked at, so attempts that start nothing are recorded too.
    m_events.Emit("programStart", now, {{"path", path}});
    if (!samePath(path, kMansionProgram) || !clientInstalledLocked(now)) {
        return;
    }
    // A second start opens no second client: the first visible window of the running one comes to
    // the front. The hidden window with a table title is passed over.
    if (m_clientRunning) {
        for (const WindowHandle window : m_windows.topLevel()) {
            const SimWindow* found = m_windows.Find(window);
            if (found != nullptr && found->ProcessId == kMansionProcess && found->Visible) {
                m_windows.bringToFront(window);
                break;
            }
        }
        return;
    }
    openMansionClientLocked();
    m_poked = true;
    m_wake.notify_all();
}

void PokerRoom::openWebPage(const std::string& address) {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = nowLocked();
    m_events.Emit("webPage", now, {{"address", address}});
    // The sign-up page leads to the client's download; the user runs its setup at once.
    if (onRoomSite(address) && !m_installedAt) {
        // Set only if no installation is planned yet, so opening the page again during the setup
        // does not put its end off.
        m_installedAt = now + m_options.Timing.InstallMs;
    }
}

void PokerRoom::installClientNow() {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = nowLocked();
    // Can only bring the installation forward; one that is already done keeps its time.
    if (!m_installedAt || *m_installedAt > now) {
        m_installedAt = now;
    }
}

bool PokerRoom::ClientRunning() const {
    std::lock_guard lock(m_mutex);
    return m_clientRunning;
}

std::string PokerRoom::shellFolderPath(int folderId) const {
    switch (folderId) {
    case kFolderCommonAppData:
        return std::string(kCommonAppDataFolder);
    case kFolderProgramFiles:
        return std::string(kProgramFilesFolder);
    case kFolderInternetCache:
        return std::string(kInternetCacheFolder);
    default:
        return "";
    }
}

bool PokerRoom::UserAct(int tableId, Move move) {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = nowLocked();
    // Everything due by now happens before the user's move, so the move meets the table as it
    // stands at this moment and not as it was at the last entry.
    advanceLocked(now);
    SimTable* table = liveTableLocked(tableId);
    if (table == nullptr) {
        return false;
    }
    const bool acted = table->userMove(move, now);
    // The thread is woken even when the move was refused, which costs it only one extra round.
    m_poked = true;
    m_wake.notify_all();
    return acted;
}

bool PokerRoom::setTableMinimized(int tableId, bool minimized) {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = nowLocked();
    advanceLocked(now);
    SimTable* table = liveTableLocked(tableId);
    if (table == nullptr) {
        return false;
    }
    table->setMinimized(minimized, now);
    m_poked = true;
    m_wake.notify_all();
    return true;
}

bool PokerRoom::closeTable(int tableId) {
    std::lock_guard lock(m_mutex);
    const std::int64_t now = nowLocked();
    advanceLocked(now);
    SimTable* table = liveTableLocked(tableId);
    if (table == nullptr) {
        return false;
    }
    // Close comes before retireLocked so that the record is taken from a table that has already
    // closed. advanceLocked retires only the tables that close in their own events, so this path
    // has to do it and plan the replacement itself.
    table->Close(now, true);
    retireLocked(tableId);
    m_reopens.push_back({now + m_options.Timing.ReopenDelayMs, tableId});
    m_poked = true;
    m_wake.notify_all();
    return true;
}

std::vector<TableView> PokerRoom::Tables() const {
    std::lock_guard lock(m_mutex);
    std::vector<TableView> views;
    // Gives one view for each table ever opened, closed ones included, so the view at position i
    // belongs to id i + 1.
    for (const TableEntry& entry : m_tables) {
        views.push_back(entry.Live ? entry.Live->view() : entry.Closed->view());
    }
    return views;
}

std::string PokerRoom::chatTail(int tableId, std::size_t maxChars) const {
    std::lock_guard lock(m_mutex);
    const SimTable* table = liveTableLocked(tableId);
    if (table == nullptr) {
        return ""; // a closed table's page went with it
    }
    return std::string(pageTail(table->Page().Html(), maxChars));
}

ChatUpdate PokerRoom::chatSince(int tableId, std::optional<std::uint64_t> shownEnd,
                                std::size_t maxChars) const {
    std::lock_guard lock(m_mutex);
    const SimTable* table = liveTableLocked(tableId);
    if (table == nullptr) {
        // The defaults tell the view to replace what it shows with nothing and to ask from 0 next
        // time.
        return {};
    }
    const ChatPage& page = table->Page();
    const std::string& html = page.Html();
    // Positions count from the table's opening, including what the page has dropped from its
    // front: with 1000 characters forgotten and 500 held, the page covers 1000 to 1500.
    const std::uint64_t start = page.htmlForgotten();
    const std::uint64_t end = start + html.size();
    // On that page a view that ended at 1400 gets the last 100 characters. One that ended at 900
    // has lost text in between and gets a whole tail, as does one further behind than maxChars or
    // beyond the end. The appended part need not start at a line, since it continues exactly what
    // the view has.
    if (shownEnd && *shownEnd >= start && *shownEnd <= end && end - *shownEnd <= maxChars) {
        return {false, html.substr(static_cast<std::size_t>(*shownEnd - start)), end};
    }
    return {true, std::string(pageTail(html, maxChars)), end};
}

bool PokerRoom::Finished() const {
    std::lock_guard lock(m_mutex);
    // A planned replacement still has hands to come, even if no table is open at this moment.
    if (!m_reopens.empty()) {
        return false;
    }
    for (const TableEntry& entry : m_tables) {
        // Closed tables and those of CDPoker do not hold the end up.
        if (entry.Live && entry.Live->Setup().Site == TableSite::Mansion &&
            !entry.Live->doneDealing()) {
            return false;
        }
    }
    return true;
}

RefereeCounts PokerRoom::Counts() const {
    std::lock_guard lock(m_mutex);
    return m_referee.Counts();
}

void PokerRoom::logEvent(const nlohmann::json& event) {
    // The event log is also written by the room's thread, so entries from outside take the same
    // lock.
    std::lock_guard lock(m_mutex);
    m_events.forward(event);
}
