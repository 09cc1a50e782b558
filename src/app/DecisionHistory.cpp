#include "app/DecisionHistory.h"

#include "common/AnsiText.h"

#include "app/DecisionLog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, unsigned& month, unsigned& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

bool digits(std::string_view text, std::size_t at, std::size_t count, unsigned& value) {
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

bool validDate(unsigned year, unsigned month, unsigned day) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// The log's lines are flat JSON objects of strings, numbers and nulls. Reading them with a
// scanner of just that shape, into views of the line, keeps a year of logs within a second;
// anything else in a line makes it unreadable.
struct FlatValue {
    enum Kind { String, Number, Null, Bool } Type = Null;
    std::string_view Raw; // a string's text between its quotes (escapes not yet undone)
    bool Escaped = false; // the string holds a backslash
    double Amount = 0;
    bool Integer = false; // the number had no fraction or exponent
    std::int64_t Whole = 0;
};

class FlatScanner {
public:
    explicit FlatScanner(std::string_view text) : m_text(text) {}

    // Calls field(key, value) for every member; false for a line of any other shape.
    template <typename Field> bool scan(Field&& field) {
        skipBlanks();
        if (!take('{')) {
            return false;
        }
        skipBlanks();
        if (take('}')) {
            return atEnd();
        }
        for (;;) {
            skipBlanks();
            FlatValue key;
            if (!string(key)) {
                return false;
            }
            skipBlanks();
            if (!take(':')) {
                return false;
            }
            skipBlanks();
            FlatValue value;
            if (!this->value(value)) {
                return false;
            }
            if (!field(key.Raw, value)) {
                return false;
            }
            skipBlanks();
            if (take('}')) {
                return atEnd();
            }
            if (!take(',')) {
                return false;
            }
        }
    }

private:
    bool atEnd() {
        skipBlanks();
        return m_at == m_text.size();
    }
    void skipBlanks() {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\r')) {
            ++m_at;
        }
    }
    bool take(char c) {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool string(FlatValue& value) {
        if (!take('"')) {
            return false;
        }
        const std::size_t start = m_at;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == '"') {
                value.Type = FlatValue::String;
                value.Raw = m_text.substr(start, m_at - start);
                ++m_at;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c == '\\') {
                value.Escaped = true;
                ++m_at;
                if (m_at >= m_text.size()) {
                    return false;
                }
            }
            ++m_at;
        }
        return false;
    }
    bool value(FlatValue& value) {
        if (m_at >= m_text.size()) {
            return false;
        }
        const char c = m_text[m_at];
        if (c == '"') {
            return string(value);
        }
        for (const auto& [word, type] : {std::pair{std::string_view("null"), FlatValue::Null},
                                         std::pair{std::string_view("true"), FlatValue::Bool},
                                         std::pair{std::string_view("false"), FlatValue::Bool}}) {
            if (m_text.substr(m_at, word.size()) == word) {
                m_at += word.size();
                value.Type = type;
                return true;
            }
        }
        return number(value);
    }
    bool number(FlatValue& value) {
        const std::size_t start = m_at;
        bool negative = take('-');
        std::int64_t whole = 0;
        std::size_t intDigits = 0;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            if (intDigits < 18) {
                whole = whole * 10 + (m_text[m_at] - '0');
            }
            ++intDigits;
            ++m_at;
        }
        if (intDigits == 0) {
            return false;
        }
        value.Type = FlatValue::Number;
        value.Integer = intDigits <= 18;
        double fraction = 0;
        if (take('.')) {
            value.Integer = false;
            double scale = 0.1;
            std::size_t fracDigits = 0;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
                fraction += (m_text[m_at] - '0') * scale;
                scale /= 10;
                ++fracDigits;
                ++m_at;
            }
            if (fracDigits == 0) {
                return false;
            }
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            // Never written by the log; read exactly rather than quickly.
            value.Integer = false;
            ++m_at;
            if (!take('+')) {
                take('-');
            }
            std::size_t expDigits = 0;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
                ++expDigits;
                ++m_at;
            }
            if (expDigits == 0) {
                return false;
            }
            const std::string text(m_text.substr(start, m_at - start));
            value.Amount = std::strtod(text.c_str(), nullptr);
            return true;
        }
        value.Whole = negative ? -whole : whole;
        value.Amount = static_cast<double>(whole) + fraction;
        if (negative) {
            value.Amount = -value.Amount;
        }
        return true;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

bool hex4(std::string_view text, std::size_t at, unsigned& code) {
    if (at + 4 > text.size()) {
        return false;
    }
    code = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text[i];
        code <<= 4;
        if (c >= '0' && c <= '9') {
            code |= static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            code |= static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            code |= static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
    }
    return true;
}

// A string value's text with its escapes undone; false for an escape JSON does not have.
bool unescape(const FlatValue& value, std::string& out) {
    out.clear();
    if (!value.Escaped) {
        out.assign(value.Raw);
        return true;
    }
    const std::string_view raw = value.Raw;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        const char c = raw[++i];
        switch (c) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '/':
            out += '/';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            unsigned code = 0;
            if (!hex4(raw, i + 1, code)) {
                return false;
            }
            i += 4;
            if (code >= 0xD800 && code < 0xDC00 && i + 6 < raw.size() && raw[i + 1] == '\\' &&
                raw[i + 2] == 'u') {
                unsigned low = 0;
                if (hex4(raw, i + 3, low) && low >= 0xDC00 && low < 0xE000) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
            }
            appendUtf8(out, static_cast<char32_t>(code));
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

bool keepReasonNamed(std::string_view name, KeepReason& reason) {
    for (const KeepReason r : {KeepReason::Rejected, KeepReason::Strength, KeepReason::Suited,
                               KeepReason::Connectors, KeepReason::PocketPairs}) {
        if (name == keepReasonName(r)) {
            reason = r;
            return true;
        }
    }
    return false;
}

bool actionNamed(std::string_view name, DecisionAction& action) {
    for (const DecisionAction a : {DecisionAction::Check, DecisionAction::Fold,
                                   DecisionAction::Alert, DecisionAction::None}) {
        if (name == decisionActionName(a)) {
            action = a;
            return true;
        }
    }
    return false;
}

// Interning the table names keeps a year of rows small: a few tables, a million lines.
std::uint32_t tableNumber(DecisionHistory& history, std::string&& name) {
    // The last table looked up is almost always the next one too.
    thread_local const DecisionHistory* lastHistory = nullptr;
    thread_local std::uint32_t last = 0;
    if (lastHistory == &history && last < history.Tables.size() && history.Tables[last] == name) {
        return last;
    }
    const auto found = std::find(history.Tables.begin(), history.Tables.end(), name);
    if (found != history.Tables.end()) {
        last = static_cast<std::uint32_t>(found - history.Tables.begin());
    } else {
        history.Tables.push_back(std::move(name));
        last = static_cast<std::uint32_t>(history.Tables.size() - 1);
    }
    lastHistory = &history;
    return last;
}

bool isLogFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return name.rfind("decisions-", 0) == 0 && path.extension() == ".jsonl";
}

} // namespace

bool parseHistoryDate(std::string_view text, std::int64_t& days) {
    unsigned year = 0, month = 0, day = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(text, 0, 4, year) ||
        !digits(text, 5, 2, month) || !digits(text, 8, 2, day) || !validDate(year, month, day)) {
        return false;
    }
    days = daysFromCivil(year, month, day);
    return true;
}

bool parseHistoryTime(std::string_view text, std::int64_t& timeMs) {
    // "2026-12-15T09:41:07.250Z"
    unsigned hour = 0, minute = 0, second = 0, millis = 0;
    std::int64_t days = 0;
    if (text.size() != 24 || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
        text[19] != '.' || text[23] != 'Z' || !parseHistoryDate(text.substr(0, 10), days) ||
        !digits(text, 11, 2, hour) || !digits(text, 14, 2, minute) ||
        !digits(text, 17, 2, second) || !digits(text, 20, 3, millis) || hour > 23 || minute > 59 ||
        second > 60) {
        return false;
    }
    timeMs = days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * 1000LL + millis;
    return true;
}

std::string historyTimeText(std::int64_t timeMs) {
    std::int64_t days = timeMs / kMsPerDay;
    std::int64_t rest = timeMs % kMsPerDay;
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    int year = 0;
    unsigned month = 0, day = 0;
    civilFromDays(days, year, month, day);
    const auto seconds = rest / 1000;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", year, month, day,
                  static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60), static_cast<int>(rest % 1000));
    return text;
}

HistoryLine readHistoryLine(std::string_view line, DecisionHistory& history) {
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
        return HistoryLine::Blank;
    }
    HistoryDecision decision;
    std::string table, text;
    bool haveTime = false, haveTable = false, haveCards = false, haveVerdict = false,
         haveRule = false, haveAction = false;
    std::int64_t format = 1;
    bool formatKnown = true;
    const auto integer = [](const FlatValue& value, std::int64_t& into) {
        if (value.Type != FlatValue::Number || !value.Integer) {
            return false;
        }
        into = value.Whole;
        return true;
    };
    const bool shaped = FlatScanner(line).scan([&](std::string_view key, const FlatValue& value) {
        if (key == "v") {
            // A format this program does not know may say anything in its other fields.
            if (!integer(value, format)) {
                formatKnown = false;
                format = -1;
            }
            return true;
        }
        if (key == "time") {
            haveTime = value.Type == FlatValue::String && !value.Escaped &&
                       parseHistoryTime(value.Raw, decision.TimeMs);
            return true;
        }
        if (key == "table") {
            haveTable = value.Type == FlatValue::String && unescape(value, table);
            return true;
        }
        if (key == "hand") {
            return value.Type == FlatValue::String && unescape(value, decision.Hand);
        }
        if (key == "cards") {
            haveCards = value.Type == FlatValue::String && unescape(value, decision.Cards);
            return true;
        }
        if (key == "rank") {
            std::int64_t rank = 0;
            if (!integer(value, rank)) {
                return false;
            }
            decision.Rank = static_cast<int>(rank);
            return true;
        }
        if (key == "strength") {
            if (value.Type != FlatValue::Number) {
                return false;
            }
            decision.Strength = value.Amount;
            return true;
        }
        if (key == "verdict") {
            haveVerdict =
                value.Type == FlatValue::String && (value.Raw == "kept" || value.Raw == "rejected");
            decision.Kept = value.Raw == "kept";
            return true;
        }
        if (key == "rule") {
            haveRule = value.Type == FlatValue::String && unescape(value, text) &&
                       keepReasonNamed(text, decision.Rule);
            return true;
        }
        if (key == "action") {
            haveAction = value.Type == FlatValue::String && unescape(value, text) &&
                         actionNamed(text, decision.Action);
            return true;
        }
        if (key == "why") {
            return value.Type == FlatValue::String && unescape(value, decision.Why);
        }
        if (key == "delayMs") {
            return integer(value, decision.DelayMs);
        }
        if (key == "latencyMs") {
            return integer(value, decision.LatencyMs);
        }
        if (key == "signMs") {
            return integer(value, decision.SignMs);
        }
        if (key == "frontMs") {
            return value.Type == FlatValue::Null || integer(value, decision.FrontMs);
        }
        if (key == "ahead") {
            std::int64_t ahead = 0;
            return integer(value, ahead);
        }
        return true; // a field added later within the same format
    });
    if (!formatKnown || format != kDecisionLogFormat) {
        ++history.UnknownFormatLines;
        return HistoryLine::UnknownFormat;
    }
    if (!shaped || !haveTime || !haveTable || !haveCards || !haveVerdict || !haveRule ||
        !haveAction || decision.Kept != (decision.Rule != KeepReason::Rejected)) {
        ++history.UnreadableLines;
        return HistoryLine::Unreadable;
    }
    decision.Table = tableNumber(history, std::move(table));
    history.Decisions.push_back(std::move(decision));
    return HistoryLine::Read;
}

void readHistoryText(std::string_view text, DecisionHistory& history) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        readHistoryLine(text.substr(start, end - start), history);
        start = end + 1;
    }
}

DecisionHistory readDecisionHistory(const std::filesystem::path& folder,
                                    const HistoryProgress& progress) {
    DecisionHistory history;
    std::error_code error;
    std::vector<std::pair<std::filesystem::path, std::uintmax_t>> files;
    std::uintmax_t total = 0;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code sizeError;
        if (isLogFile(it->path()) && it->is_regular_file(sizeError)) {
            const std::uintmax_t size = it->file_size(sizeError);
            files.emplace_back(it->path(), sizeError ? 0 : size);
            total += sizeError ? 0 : size;
        }
    }
    std::sort(files.begin(), files.end());
    // Lines are about 230 bytes; growing the rows a million times over costs more than reading.
    history.Decisions.reserve(static_cast<std::size_t>(total / 200));
    std::uintmax_t done = 0;
    if (progress && !progress(0, total)) {
        return history;
    }
    // Progress is told about every this many bytes within a file, so a large one moves the bar.
    constexpr std::size_t kChunk = 4 * 1024 * 1024;
    std::string text;
    for (const auto& [path, size] : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            done += size;
            continue;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ++history.Files;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t cut = std::min(text.size(), start + kChunk);
            const std::size_t lineEnd = text.find('\n', cut == text.size() ? cut : cut - 1);
            cut = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
            readHistoryText(std::string_view(text).substr(start, cut - start), history);
            if (progress && !progress(done + cut, total)) {
                return history;
            }
            start = cut;
        }
        done += size;
    }
    if (progress) {
        progress(total, total);
    }
    return history;
}
