// The ini file reader and writer. Input: section, key and value separated by NUL bytes, then
// the file's bytes. One key is written into the file; every line that is not that key's line
// must be kept as it was, and the value must read back as written (less its outer blanks,
// which profile strings never keep).
#include "FuzzSupport.h"

#include "common/IniFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// A folder of this process's own, in memory when the system has one: every write syncs the
// file to its disk.
const fs::path& workFolder() {
    static const fs::path folder = [] {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path path = base / ("dorvane-fuzz-ini-" + std::to_string(::getpid()));
        fs::create_directories(path);
        std::atexit([] { fs::remove_all(workFolder()); });
        return path;
    }();
    return folder;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good());
}

// The lines as the reader sees them: cut at "\n", a last line without one still a line.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    return out;
}

// Whether line is a "key=value" line of the key (names compare trimmed and caseless).
bool isLineOfKey(std::string_view line, std::string_view key) {
    const auto text = trimBlanks(line);
    const auto equals = text.find('=');
    return equals != std::string_view::npos && !text.empty() && text.front() != ';' &&
           text.front() != '#' && text.front() != '[' &&
           lower(trimBlanks(text.substr(0, equals))) == lower(trimBlanks(key));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fields = splitFuzzInput(fuzzInputText(data, size), '\0', 4);
    if (fields.size() < 4) {
        return 0;
    }
    const std::string_view section = fields[0];
    const std::string_view key = fields[1];
    const std::string_view value = fields[2];
    const std::string_view before = fields[3];

    const fs::path path = workFolder() / "dorvane.ini";
    writeFile(path, before);
    IniFile ini(path);
    try {
        ini.writeString(section, key, value);
    } catch (const std::invalid_argument&) {
        // A name or value the file cannot hold is refused before the file is touched.
        FUZZ_CHECK(readFile(path) == before);
        return 0;
    }
    // IniWriteError is not caught: the folder is ours and writable, so it is a finding.

    const std::string after = readFile(path);
    const auto oldLines = linesOf(before);
    const auto newLines = linesOf(after);

    // Lines kept at the start and at the end; what lies between is the change.
    std::size_t prefix = 0;
    while (prefix < oldLines.size() && prefix < newLines.size() &&
           oldLines[prefix] == newLines[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < oldLines.size() - prefix && suffix < newLines.size() - prefix &&
           oldLines[oldLines.size() - 1 - suffix] == newLines[newLines.size() - 1 - suffix]) {
        ++suffix;
    }
    const std::size_t oldChanged = oldLines.size() - prefix - suffix;
    const std::size_t newChanged = newLines.size() - prefix - suffix;
    // At most the key's old line goes; the key's new line comes, and with a new section its
    // header and a blank line before it, at the end of the file.
    // A key that already held the value may leave every line as it was.
    FUZZ_CHECK(oldChanged <= 1);
    FUZZ_CHECK(newChanged <= 3);
    FUZZ_CHECK(newChanged >= 1 || oldChanged == 0);
    if (oldChanged == 1) {
        FUZZ_CHECK(isLineOfKey(oldLines[prefix], key));
    }
    if (newChanged >= 1) {
        FUZZ_CHECK(isLineOfKey(newLines[prefix + newChanged - 1], key));
    }
    if (newChanged > 1) {
        FUZZ_CHECK(oldChanged == 0 && suffix == 0);
        FUZZ_CHECK(trimBlanks(newLines[prefix + newChanged - 2]).front() == '[');
        if (newChanged == 3) {
            FUZZ_CHECK(trimBlanks(newLines[prefix]).empty());
        }
    }

    // Every line but the last one written ends with "\n", as before.
    FUZZ_CHECK(!after.empty() && after.back() == '\n');

    const std::string missing = "\x01missing";
    FUZZ_CHECK(ini.readString(section, key, missing) == trimBlanks(value));
    // Written again with the same value, the file stays as it is.
    ini.writeString(section, key, value);
    FUZZ_CHECK(readFile(path) == after);
    return 0;
}
