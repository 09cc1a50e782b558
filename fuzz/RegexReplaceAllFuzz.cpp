// The regular expression replace-all and its template. Input: one options byte (bit 0
// caseless, bit 1 dot-all), then pattern, template and subject separated by NUL bytes.
// The result is compared with one built from the searches and the template's rules, and the
// whole-match template must give the subject back unchanged. A pattern compiled to machine
// code finds what the interpreter finds, searched anywhere or at one place.
#include "FuzzSupport.h"

#include "common/Regex.h"

#include <optional>
#include <string>

namespace {

// The template filled from one match by its documented rules: backslash-digit inserts the
// group (nothing when absent), two backslashes one backslash, anything else as it stands.
std::string fillTemplate(std::string_view subject, const RegexMatch& match,
                         std::string_view replacement) {
    std::string out;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        if (replacement[i] == '\\' && i + 1 < replacement.size()) {
            const char next = replacement[i + 1];
            if (next >= '0' && next <= '9') {
                const auto group = match.Group(static_cast<std::size_t>(next - '0'));
                if (group) {
                    FUZZ_CHECK(group->End() <= subject.size());
                    out.append(subject.substr(group->Offset, group->Length));
                }
                ++i;
                continue;
            }
            if (next == '\\') {
                out.push_back('\\');
                ++i;
                continue;
            }
        }
        out.push_back(replacement[i]);
    }
    return out;
}

void checkReplaceAll(const Regex& regex, std::string_view subject, std::string_view replacement) {
    std::string expected;
    std::size_t copied = 0;
    std::size_t matches = 0;
    std::optional<std::size_t> lastEmptyAt;
    for (auto found = regex.Search(subject); found; found = regex.searchNext(subject, *found)) {
        // Matches come leftmost first, never overlap and never repeat an empty match.
        FUZZ_CHECK(found->Offset() >= copied);
        FUZZ_CHECK(found->End() <= subject.size());
        FUZZ_CHECK(found->Length() > 0 || !lastEmptyAt || *lastEmptyAt != found->Offset());
        // At most an empty and a non-empty match start at each position.
        FUZZ_CHECK(++matches <= 2 * subject.size() + 1);
        lastEmptyAt = found->Length() == 0 ? std::optional(found->Offset()) : std::nullopt;
        expected.append(subject.substr(copied, found->Offset() - copied));
        expected += fillTemplate(subject, *found, replacement);
        copied = found->End();
    }
    expected.append(subject.substr(copied));
    FUZZ_CHECK(regex.replaceAll(subject, replacement) == expected);
}

bool sameMatch(const std::optional<RegexMatch>& a, const std::optional<RegexMatch>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    if (!a) {
        return true;
    }
    if (a->groupCount() != b->groupCount()) {
        return false;
    }
    for (std::size_t n = 0; n < a->groupCount(); ++n) {
        const auto x = a->Group(n);
        const auto y = b->Group(n);
        if (x.has_value() != y.has_value() ||
            (x && (x->Offset != y->Offset || x->Length != y->Length))) {
            return false;
        }
    }
    return true;
}

// Where the interpreter answers, the pattern as the program compiles it gives the same answer
// (where it gives up, so may the other).
template <typename Search>
void checkSameAsInterpreter(const Search& search, const Regex& regex, const Regex& interpreted) {
    std::optional<RegexMatch> expected;
    try {
        expected = search(interpreted);
    } catch (const RegexError&) {
        return;
    }
    FUZZ_CHECK(sameMatch(search(regex), expected));
}

void checkMachineCode(std::string_view pattern, RegexOption options, std::string_view subject) {
    std::optional<Regex> regex;
    std::optional<Regex> interpreted;
    try {
        regex.emplace(pattern, options);
        interpreted.emplace(pattern, options | RegexOption::Interpreted);
    } catch (const RegexError&) {
        FUZZ_CHECK(!regex && !interpreted);
        return;
    }
    for (std::size_t from = 0; from <= subject.size() + 1; from += 1 + subject.size() / 8) {
        checkSameAsInterpreter([&](const Regex& r) { return r.Search(subject, from); }, *regex,
                               *interpreted);
        checkSameAsInterpreter([&](const Regex& r) { return r.matchAt(subject, from); }, *regex,
                               *interpreted);
    }
    std::optional<RegexMatch> previous;
    try {
        previous = interpreted->Search(subject);
        for (int n = 0; previous && n < 8; ++n) {
            checkSameAsInterpreter([&](const Regex& r) { return r.searchNext(subject, *previous); },
                                   *regex, *interpreted);
            previous = interpreted->searchNext(subject, *previous);
        }
    } catch (const RegexError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto options = static_cast<RegexOption>(data[0] & 3u);
    const auto fields = splitFuzzInput(fuzzInputText(data + 1, size - 1), '\0', 3);
    const std::string_view pattern = fields[0];
    const std::string_view replacement = fields.size() > 1 ? fields[1] : std::string_view();
    const std::string_view subject = fields.size() > 2 ? fields[2] : std::string_view();

    // An escaped text matches itself, whole, where it stands (^, $ and | are left as they are,
    // so only texts without them).
    if (pattern.find_first_of("^$|") == std::string_view::npos) {
        const Regex literal(regexEscape(pattern), options);
        const auto found = literal.Search(pattern);
        FUZZ_CHECK(found && found->Offset() == 0 && found->Length() == pattern.size());
    }

    checkMachineCode(pattern, options, subject);

    try {
        const Regex regex(pattern, options);
        checkReplaceAll(regex, subject, replacement);
        FUZZ_CHECK(regex.replaceAll(subject, R"(\0)") == subject);
    } catch (const RegexError&) {
        // A pattern that does not compile, or a search past the engine's limits.
    }
    return 0;
}
