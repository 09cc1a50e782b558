// The PCRE2 wrapper: compilation, the match loop and the \n template replace-all. PCRE2's own
// substitute has a different template syntax, so the replace-all is written on its matcher.
#include "common/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

struct Regex::Compiled {
    pcre2_code* Code = nullptr;
    // Whether Code was compiled to machine code. PCRE2's machine code takes no match-time
    // PCRE2_ANCHORED (the interpreter would run instead), so searches that must begin at their
    // offset use a second copy compiled anchored, when that one is machine code too.
    bool Jit = false;
    pcre2_code* AnchoredCode = nullptr;
    std::uint32_t CaptureCount = 0;
    // Match data blocks for the searches: taken for one search and given back, so that a pass
    // that searches a page dozens of times allocates none, while the compiled pattern stays
    // shareable between threads. (Per-thread blocks would be freed at thread exit, which a
    // statically linked Windows program does unreliably.)
    std::mutex PoolMutex;
    std::vector<pcre2_match_data*> Pool;

    ~Compiled() {
        for (pcre2_match_data* data : Pool) {
            pcre2_match_data_free(data);
        }
        pcre2_code_free(AnchoredCode);
        pcre2_code_free(Code);
    }
};

namespace {

std::string errorMessage(int errorCode) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(errorCode, buffer, sizeof buffer);
    if (length < 0) {
        return "regular expression error " + std::to_string(errorCode);
    }
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

// PCRE2's default of ten million backtracking steps lets one search of a hostile page run
// for seconds. The patterns here work on window titles, process paths and chat pages of ten
// thousand characters, where a sound search needs a few ten thousand steps at most (a lazy
// scan of a 30000-character path takes about 30000); past the limit the search gives up
// with a RegexError.
constexpr std::uint32_t kMatchLimit = 200'000;

struct MatchContextDeleter {
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

// Read-only once made, so all threads share it.
pcre2_match_context* limitedMatchContext() {
    static const std::unique_ptr<pcre2_match_context, MatchContextDeleter> context = [] {
        std::unique_ptr<pcre2_match_context, MatchContextDeleter> made(
            pcre2_match_context_create(nullptr));
        if (!made) {
            throw std::bad_alloc();
        }
        pcre2_set_match_limit(made.get(), kMatchLimit);
        return made;
    }();
    return context.get();
}

// One block of the pattern's pool for the length of a search.
class PooledMatchData {
public:
    PooledMatchData(std::mutex& mutex, std::vector<pcre2_match_data*>& pool, std::uint32_t pairs)
        : m_mutex(mutex), m_pool(pool) {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_pool.empty()) {
                m_data = m_pool.back();
                m_pool.pop_back();
            }
        }
        if (m_data == nullptr) {
            m_data = pcre2_match_data_create(pairs, nullptr);
            if (m_data == nullptr) {
                throw std::bad_alloc();
            }
        }
    }
    ~PooledMatchData() {
        const std::lock_guard lock(m_mutex);
        try {
            m_pool.push_back(m_data);
        } catch (...) {
            pcre2_match_data_free(m_data);
        }
    }
    PooledMatchData(const PooledMatchData&) = delete;
    PooledMatchData& operator=(const PooledMatchData&) = delete;

    pcre2_match_data* get() const { return m_data; }

private:
    std::mutex& m_mutex;
    std::vector<pcre2_match_data*>& m_pool;
    pcre2_match_data* m_data = nullptr;
};

void appendGroup(std::string& out, std::string_view subject, const RegexMatch& match,
                 std::size_t n) {
    out.append(match.groupText(subject, n));
}

// Fills one match into the template.
void appendFilledTemplate(std::string& out, std::string_view subject, const RegexMatch& match,
                          std::string_view replacement) {
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        if (c == '\\' && i + 1 < replacement.size()) {
            const char next = replacement[i + 1];
            if (next >= '0' && next <= '9') {
                appendGroup(out, subject, match, static_cast<std::size_t>(next - '0'));
                ++i;
                continue;
            }
            if (next == '\\') {
                out.push_back('\\');
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
}

} // namespace

RegexMatch::RegexMatch(std::vector<std::optional<RegexGroup>> groups)
    : m_groups(std::move(groups)) {}

std::optional<RegexGroup> RegexMatch::Group(std::size_t n) const {
    return n < m_groups.size() ? m_groups[n] : std::nullopt;
}

std::string_view RegexMatch::groupText(std::string_view subject, std::size_t n) const {
    const auto group = Group(n);
    if (!group || group->End() > subject.size()) {
        return {};
    }
    return subject.substr(group->Offset, group->Length);
}

namespace {

// PCRE2 10.42's machine code can keep a group captured at a start position that failed behind
// a possessive repeat ("(a)|(b)*+0" over "ba" reports "b" as group 2): patterns with a
// possessive repeat right after a group, or an atomic group, stay with the interpreter. A rough
// scan; it errs towards the interpreter.
bool mayKeepFailedCaptures(std::string_view pattern) {
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (inClass) {
            inClass = c != ']';
        } else if (c == '[') {
            inClass = true;
            // A "]" first in the class (after an optional "^") is a member, not its end.
            if (i + 1 < pattern.size() && pattern[i + 1] == '^') {
                ++i;
            }
            if (i + 1 < pattern.size() && pattern[i + 1] == ']') {
                ++i;
            }
        } else if (c == '(' && pattern.substr(i, 3) == "(?>") {
            return true;
        } else if (c == ')') {
            std::size_t q = i + 1;
            if (q < pattern.size() &&
                (pattern[q] == '*' || pattern[q] == '+' || pattern[q] == '?')) {
                ++q;
            } else if (q < pattern.size() && pattern[q] == '{') {
                q = pattern.find('}', q);
                q = q == std::string_view::npos ? pattern.size() : q + 1;
            } else {
                continue;
            }
            if (q < pattern.size() && pattern[q] == '+') {
                return true;
            }
        }
    }
    return false;
}

bool jitCompiled(pcre2_code* code) {
    return pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
}

// The errors of a search that gave up rather than answered.
bool isLimitError(int rc) {
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
           rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT;
}

} // namespace

Regex::Regex(std::string_view pattern, RegexOption options)
    : m_compiled(std::make_unique<Compiled>()) {
    std::uint32_t compileOptions = 0;
    if (hasOption(options, RegexOption::Caseless)) {
        compileOptions |= PCRE2_CASELESS;
    }
    if (hasOption(options, RegexOption::DotAll)) {
        compileOptions |= PCRE2_DOTALL;
    }
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    m_compiled->Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     compileOptions, &errorCode, &errorOffset, nullptr);
    if (m_compiled->Code == nullptr) {
        throw RegexError("regular expression error at position " + std::to_string(errorOffset) +
                             ": " + errorMessage(errorCode),
                         errorOffset);
    }
    pcre2_pattern_info(m_compiled->Code, PCRE2_INFO_CAPTURECOUNT, &m_compiled->CaptureCount);
    // A PCRE2 built without machine code support (the Windows edition's) refuses to compile
    // to it; its searches stay with the interpreter.
    if (!hasOption(options, RegexOption::Interpreted) && !mayKeepFailedCaptures(pattern) &&
        jitCompiled(m_compiled->Code)) {
        m_compiled->Jit = true;
        m_compiled->AnchoredCode =
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                          compileOptions | PCRE2_ANCHORED, &errorCode, &errorOffset, nullptr);
        if (m_compiled->AnchoredCode != nullptr && !jitCompiled(m_compiled->AnchoredCode)) {
            pcre2_code_free(m_compiled->AnchoredCode);
            m_compiled->AnchoredCode = nullptr;
        }
    }
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<RegexMatch> Regex::match(std::string_view subject, std::size_t startOffset,
                                       unsigned matchOptions) const {
    if (startOffset > subject.size()) {
        return std::nullopt;
    }
    const std::uint32_t captureCount = m_compiled->CaptureCount;
    const PooledMatchData data(m_compiled->PoolMutex, m_compiled->Pool, captureCount + 1);
    const auto run = [&](const pcre2_code* code, std::uint32_t options) {
        return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                           startOffset, options, data.get(), limitedMatchContext());
    };
    int rc = 0;
    const bool anchored = (matchOptions & PCRE2_ANCHORED) != 0;
    if (anchored && m_compiled->AnchoredCode != nullptr) {
        rc = run(m_compiled->AnchoredCode, matchOptions & ~PCRE2_ANCHORED);
    } else if (!anchored && m_compiled->Jit) {
        rc = run(m_compiled->Code, matchOptions);
    } else {
        rc = run(m_compiled->Code, matchOptions | PCRE2_NO_JIT);
    }
    // The machine code counts its steps against the limit in its own way, and has a stack of
    // its own: where it gives up, the interpreter's answer (or its giving up) stands.
    if (isLimitError(rc) && m_compiled->Jit) {
        rc = run(m_compiled->Code, matchOptions | PCRE2_NO_JIT);
    }
    if (rc == PCRE2_ERROR_NOMATCH) {
        return std::nullopt;
    }
    if (rc < 0) {
        throw RegexError("regular expression search failed: " + errorMessage(rc), startOffset);
    }
    const std::uint32_t pairs = pcre2_get_ovector_count(data.get());
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());

    std::vector<std::optional<RegexGroup>> groups(captureCount + 1);
    // rc is one more than the highest group that was set; the groups above it are unset.
    for (std::uint32_t n = 0; n < groups.size() && n < pairs && static_cast<int>(n) < rc; ++n) {
        const PCRE2_SIZE start = ovector[2 * n];
        const PCRE2_SIZE end = ovector[2 * n + 1];
        if (start != PCRE2_UNSET && end != PCRE2_UNSET && end >= start) {
            groups[n] = RegexGroup{start, end - start};
        }
    }
    return RegexMatch(std::move(groups));
}

std::optional<RegexMatch> Regex::Search(std::string_view subject, std::size_t startOffset) const {
    return match(subject, startOffset, 0);
}

std::optional<RegexMatch> Regex::searchNext(std::string_view subject,
                                            const RegexMatch& previous) const {
    if (previous.Length() > 0) {
        return match(subject, previous.End(), 0);
    }
    // An empty match: first try a non-empty one at the same place, else move on one byte.
    if (auto again = match(subject, previous.Offset(), PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED)) {
        return again;
    }
    return match(subject, previous.Offset() + 1, 0);
}

std::optional<RegexMatch> Regex::matchAt(std::string_view subject, std::size_t offset) const {
    return match(subject, offset, PCRE2_ANCHORED);
}

std::string Regex::replaceAll(std::string_view subject, std::string_view replacement) const {
    std::string out;
    out.reserve(subject.size());
    std::size_t copied = 0;
    for (auto found = Search(subject); found; found = searchNext(subject, *found)) {
        out.append(subject.substr(copied, found->Offset() - copied));
        appendFilledTemplate(out, subject, *found, replacement);
        copied = found->End();
    }
    out.append(subject.substr(copied));
    return out;
}

std::string regexEscape(std::string_view text) {
    // The character class and template are the ones the room's patterns were written for:
    // exactly these eleven characters are escaped.
    static const Regex metacharacters(R"([][{}()*+?.\\])",
                                      RegexOption::Caseless | RegexOption::DotAll);
    return metacharacters.replaceAll(text, R"(\\\0)");
}
