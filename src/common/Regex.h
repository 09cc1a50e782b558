// A small wrapper around PCRE2 (8-bit code units, no UTF): compile with the caseless and
// dot-all options, search, search again after a match, and a replace-all whose templates use
// \n group references. Text is handled byte by byte, as the rest of the system does.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class RegexOption : unsigned {
    None = 0,
    Caseless = 1u << 0, // ASCII letters match regardless of case
    DotAll = 1u << 1,   // "." also matches line breaks
    // Searched by PCRE2's interpreter only. Otherwise a pattern is compiled to machine code
    // where the PCRE2 build allows it (the same matches, several times sooner).
    Interpreted = 1u << 2,
};

constexpr RegexOption operator|(RegexOption a, RegexOption b) {
    return static_cast<RegexOption>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasOption(RegexOption set, RegexOption option) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(option)) != 0;
}

// A pattern that does not compile, or a search the engine gave up on (for example its match
// limit). Offset is the 0-based position in the pattern where compilation failed.
class RegexError : public std::runtime_error {
public:
    RegexError(const std::string& message, std::size_t offset)
        : std::runtime_error(message), m_offset(offset) {}
    std::size_t Offset() const { return m_offset; }

private:
    std::size_t m_offset;
};

// One captured group as 0-based offsets into the searched subject.
struct RegexGroup {
    std::size_t Offset = 0;
    std::size_t Length = 0;
    std::size_t End() const { return Offset + Length; }
};

// A successful search. Group 0 is the whole match; a group that took no part in the match
// (or one past the pattern's groups) is absent.
class RegexMatch {
public:
    explicit RegexMatch(std::vector<std::optional<RegexGroup>> groups);

    std::size_t Offset() const { return m_groups[0]->Offset; }
    std::size_t Length() const { return m_groups[0]->Length; }
    std::size_t End() const { return m_groups[0]->End(); }
    // The number of groups including group 0.
    std::size_t groupCount() const { return m_groups.size(); }
    std::optional<RegexGroup> Group(std::size_t n) const;
    // The text of group n in the subject that was searched; empty when the group is absent.
    std::string_view groupText(std::string_view subject, std::size_t n) const;

private:
    std::vector<std::optional<RegexGroup>> m_groups;
};

// A compiled pattern. Compilation happens once in the constructor; searching keeps no state
// in the object, so one Regex may be searched from several threads at once.
class Regex {
public:
    // Throws RegexError with the engine's message and the failing position.
    explicit Regex(std::string_view pattern, RegexOption options = RegexOption::None);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    // The leftmost match that starts at startOffset or later; none when there is none or
    // the offset lies past the subject.
    std::optional<RegexMatch> Search(std::string_view subject, std::size_t startOffset = 0) const;
    // The next match after a previous one in the same subject. After an empty match the
    // next one may not be empty at the same place, so a loop over searchNext always ends.
    std::optional<RegexMatch> searchNext(std::string_view subject,
                                         const RegexMatch& previous) const;
    // A match that begins exactly at offset (the text before it still counts for a
    // look-behind); none when the pattern does not match there.
    std::optional<RegexMatch> matchAt(std::string_view subject, std::size_t offset) const;
    // Every match, leftmost first, each one filled into the template and put in its place.
    // The search goes on in the subject after the matched text, so inserted text is never
    // searched again. Template: a backslash and a digit n inserts group n (0: the whole
    // match; an absent group inserts nothing), two backslashes insert one backslash, every
    // other character is copied as it stands.
    std::string replaceAll(std::string_view subject, std::string_view replacement) const;

private:
    std::optional<RegexMatch> match(std::string_view subject, std::size_t startOffset,
                                    unsigned matchOptions) const;

    struct Compiled;
    std::unique_ptr<Compiled> m_compiled;
};

// Puts a backslash before each of the eleven characters ] [ { } ( ) * + ? . \ so that the
// text can stand inside a pattern; every other character (^ $ | included) is copied.
std::string regexEscape(std::string_view text);
