// Ini file access with profile-string semantics and atomic replacement of the file.
#include "common/IniFile.h"

#include "common/text/AsciiText.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The name of a "[section]" line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    if (text.empty() || text.front() != '[') {
        return std::nullopt;
    }
    const auto close = text.find(']');
    return TrimBlanks(text.substr(1, close == std::string_view::npos ? text.npos : close - 1));
}

bool isComment(std::string_view text) {
    return text.front() == ';' || text.front() == '#';
}

// The key of a "key=value" line, or nothing for a comment, a blank line or a line without "=".
std::optional<std::string_view> keyName(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    if (text.empty() || isComment(text)) {
        return std::nullopt;
    }
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return TrimBlanks(text.substr(0, equals));
}

std::string_view valueOf(std::string_view line) {
    return TrimBlanks(line.substr(line.find('=') + 1));
}

// The value of the first matching key in the first matching section of the lines; nothing
// when the section or the key is missing.
template <typename Lines>
std::optional<std::string_view> findValue(const Lines& lines, std::string_view section,
                                          std::string_view key) {
    // The file's names are read without their outer blanks, so the asked ones are too.
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    bool inSection = false;
    bool sectionSeen = false;
    for (const std::string_view line : lines) {
        if (const auto name = sectionName(line)) {
            // Only the first section of a name counts, as with the profile functions.
            if (sectionSeen) {
                break;
            }
            inSection = equalsCaseless(*name, section);
            sectionSeen = inSection;
            continue;
        }
        if (!inSection) {
            continue;
        }
        const auto name = keyName(line);
        if (name && equalsCaseless(*name, key)) {
            return valueOf(line);
        }
    }
    return std::nullopt;
}

// The file's lines without their "\n" (a "\r" of a CRLF file stays on its line, so lines we
// do not touch are written back byte for byte). A missing file has no lines.
std::optional<std::vector<std::string>> readLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::error_code error;
    if (!fs::exists(path, error)) {
        if (error) {
            return std::nullopt;
        }
        return lines;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    for (std::string line; std::getline(in, line);) {
        lines.push_back(std::move(line));
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return lines;
}

// One version of the file as the system describes it. A cached copy stands for the file only
// while this stays the same and the file was already older than the clock's coarse steps when
// it was read: a write in the same step as the read could otherwise go unseen.
struct FileStamp {
    bool Exists = false;
    std::uintmax_t Size = 0;
    std::int64_t TimeNs = 0;
    std::uint64_t Identity = 0; // the file's inode and device where the system has them
    bool Settled = false;       // last changed at least two seconds before it was looked at

    bool operator==(const FileStamp& other) const {
        return Exists == other.Exists && Size == other.Size && TimeNs == other.TimeNs &&
               Identity == other.Identity;
    }
};

std::optional<FileStamp> stampOf(const fs::path& path) {
    FileStamp stamp;
#if defined(__unix__) || defined(__APPLE__)
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return stamp;
        }
        return std::nullopt;
    }
    stamp.Exists = true;
    stamp.Size = static_cast<std::uintmax_t>(status.st_size);
#ifdef __APPLE__
    const timespec changed = status.st_mtimespec;
#else
    const timespec changed = status.st_mtim;
#endif
    stamp.TimeNs = static_cast<std::int64_t>(changed.tv_sec) * 1000000000 + changed.tv_nsec;
    stamp.Identity = static_cast<std::uint64_t>(status.st_ino) ^
                     (static_cast<std::uint64_t>(status.st_dev) << 40);
    stamp.Settled = changed.tv_sec + 2 <= std::time(nullptr);
#else
    std::error_code error;
    if (!fs::exists(path, error)) {
        if (error) {
            return std::nullopt;
        }
        return stamp;
    }
    stamp.Exists = true;
    stamp.Size = fs::file_size(path, error);
    const auto changed = fs::last_write_time(path, error);
    if (error) {
        return std::nullopt;
    }
    stamp.TimeNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(changed.time_since_epoch()).count();
    stamp.Settled = changed + std::chrono::seconds(2) <= fs::file_time_type::clock::now();
#endif
    return stamp;
}

// The file a write replaces: a symbolic link's target (through every link on the way), so
// that the link the user made stays and the file it names gets the new text.
fs::path writeTarget(const fs::path& path) {
    fs::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error)) || error) {
            return target;
        }
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            return target;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// The replacement file's name beside the target: "." + file name + kTemporaryInfix + a
// unique ending. removeLeftoverCopies finds the copies of killed runs by it.
constexpr std::string_view kTemporaryInfix = ".tmp";

std::string temporaryPrefix(const fs::path& path) {
    // Built by appending: GCC 12 at -O3 takes `"literal" + std::string&&` for an overlapping
    // copy and stops the build with a false -Wrestrict (GCC bug 105651).
    std::string name = ".";
    name += path.filename().string();
    name += kTemporaryInfix;
    return name;
}

#if defined(__unix__) || defined(__APPLE__)

// The settings file holds the user's nickname: a new file is the user's alone.
constexpr mode_t kNewFileMode = 0600;

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename in the folder last through a power cut.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The copy is made under a name nobody can guess or plant beforehand (mkstemp: exclusive
// create, mode 0600), gets the final mode before any content, reaches the disk, and only
// then takes the file's place.
bool replaceFile(const fs::path& path, const std::string& text) {
    std::string name = (path.parent_path() / temporaryPrefix(path)).string() + "XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return false;
    }
    struct stat existing {};
    const mode_t mode =
        ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : kNewFileMode;
    bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(name.c_str(), path.c_str()) == 0) {
        syncFolder(path.parent_path());
        return true;
    }
    ::unlink(name.c_str());
    return false;
}

#else

bool replaceFile(const fs::path& path, const std::string& text) {
    static std::atomic<unsigned> counter{0};
    const fs::path temp =
        path.parent_path() / (temporaryPrefix(path) + std::to_string(counter.fetch_add(1)));
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            out << text;
            out.flush();
            written = out.good();
            out.close();
            written = written && !out.fail();
        }
    }
    std::error_code error;
    if (written) {
        fs::rename(temp, path, error);
        written = !error;
    }
    if (!written) {
        fs::remove(temp, error);
    }
    return written;
}

#endif

// An existing file the user may not change. Besides the file system's own refusal, a file
// without any write permission bit counts as read-only even for a privileged user, like
// the read-only attribute of Windows.
bool isReadOnlyFile(const fs::path& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (error || !fs::exists(status)) {
        return false;
    }
    constexpr auto anyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & anyWrite) == fs::perms::none) {
        return true;
    }
    std::ofstream probe(path, std::ios::in | std::ios::out | std::ios::binary);
    return !probe.is_open();
}

void writeAtomically(const fs::path& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    if (!replaceFile(writeTarget(path), text)) {
        throw IniWriteError("Unable to write to " + path.string());
    }
}

void requireSingleLine(std::string_view text, const char* what) {
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        throw std::invalid_argument(std::string("Ini ") + what + " must not contain a line break");
    }
}

} // namespace

bool writeFileAtomically(const fs::path& path, const std::string& text) {
    return replaceFile(path, text);
}

struct IniFile::Snapshot {
    FileStamp Stamp;
    bool TooLarge = false;
    std::vector<std::string> Lines;
};

IniFile::IniFile(fs::path path) : m_path(std::move(path)) {}

std::shared_ptr<const std::vector<std::string>> IniFile::lines() const {
    const std::lock_guard lock(m_mutex);
    const auto stamp = stampOf(m_path);
    if (!stamp) {
        return nullptr;
    }
    if (m_snapshot && m_snapshot->Stamp.Settled && m_snapshot->Stamp == *stamp) {
        return {m_snapshot, &m_snapshot->Lines};
    }
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->Stamp = *stamp;
    if (stamp->Exists && stamp->Size > kMaxBytes) {
        // Not ours, or broken: reading it whole again and again would stall the program.
        snapshot->TooLarge = true;
    } else if (stamp->Exists) {
        auto read = readLines(m_path);
        ++m_fileReads;
        if (!read) {
            m_snapshot.reset();
            return nullptr;
        }
        snapshot->Lines = std::move(*read);
    }
    m_snapshot = std::move(snapshot);
    return {m_snapshot, &m_snapshot->Lines};
}

bool IniFile::TooLarge() const {
    lines();
    const std::lock_guard lock(m_mutex);
    return m_snapshot && m_snapshot->TooLarge;
}

std::string IniFile::tooLargeMessage() const {
    return "The settings file " + m_path.string() + " is larger than " +
           std::to_string(kMaxBytes / 1024 / 1024) +
           " MB and is not read: Dorvane runs on the default settings and leaves the file as "
           "it is.";
}

std::size_t IniFile::fileReads() const {
    const std::lock_guard lock(m_mutex);
    return m_fileReads;
}

void IniFile::removeLeftoverCopies() const {
    // The copies are made beside the file that is written, a link's target included.
    const fs::path target = writeTarget(m_path);
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(),
                              error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        if (it->path().filename().string().starts_with(prefix) && it->is_regular_file(ignored) &&
            !it->is_symlink(ignored)) {
            fs::remove(it->path(), ignored);
        }
    }
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const auto lines = this->lines();
    if (!lines) {
        return std::string(defaultValue);
    }
    return std::string(findValue(*lines, section, key).value_or(defaultValue));
}

std::string readIniString(std::string_view iniText, std::string_view section, std::string_view key,
                          std::string_view defaultValue) {
    std::vector<std::string_view> lines;
    while (!iniText.empty()) {
        const std::size_t end = iniText.find('\n');
        lines.push_back(iniText.substr(0, end));
        iniText = end == std::string_view::npos ? std::string_view() : iniText.substr(end + 1);
    }
    return std::string(findValue(lines, section, key).value_or(defaultValue));
}

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const std::string text = readString(section, key, "");
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            return defaultValue;
        }
    }
    int value = 0;
    const char* last = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), last, value);
    if (digits.empty() || result.ec != std::errc{} || result.ptr != last) {
        return defaultValue;
    }
    return value;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    requireSingleLine(section, "section names");
    requireSingleLine(key, "keys");
    requireSingleLine(value, "values");
    // Written without their outer blanks: the reader trims the names it finds in the file,
    // and a key written " MHS" would otherwise never be found again.
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (section.empty() || key.empty() || key.find('=') != std::string_view::npos ||
        section.find(']') != std::string_view::npos) {
        throw std::invalid_argument("Ini section and key names must be non-empty, keys without "
                                    "'=' and sections without ']'");
    }
    // A key line that begins like a comment or a section header would be read as one.
    if (key.front() == ';' || key.front() == '#' || key.front() == '[') {
        throw std::invalid_argument("Ini keys must not begin with ';', '#' or '['");
    }

    const auto current = this->lines();
    if (TooLarge()) {
        throw IniWriteError(tooLargeMessage());
    }
    if (!current || isReadOnlyFile(m_path)) {
        throw IniWriteError("Unable to write to " + m_path.string());
    }
    auto lines = std::make_optional(*current);
    const bool crlf = !lines->empty() && !lines->front().empty() && lines->front().back() == '\r';
    const std::string lineEnd = crlf ? "\r" : "";
    const std::string entry = std::string(key) + "=" + std::string(value) + lineEnd;

    std::optional<std::size_t> header;
    std::size_t insertAt = 0;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        if (const auto name = sectionName(line)) {
            if (header) {
                break;
            }
            if (equalsCaseless(*name, section)) {
                header = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (!header) {
            continue;
        }
        if (const auto name = keyName(line); name && equalsCaseless(*name, key)) {
            // Keep the key's spelling as the file has it.
            (*lines)[i] = std::string(*name) + "=" + std::string(value) + lineEnd;
            writeAtomically(m_path, *lines);
            return;
        }
        // A new key goes after the section's last non-blank line, before any blank lines
        // that separate it from the next section.
        if (!TrimBlanks(line).empty()) {
            insertAt = i + 1;
        }
    }

    if (header) {
        lines->insert(lines->begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    } else {
        if (!lines->empty() && !TrimBlanks(lines->back()).empty()) {
            lines->push_back(lineEnd);
        }
        std::string sectionLine = "["; // appended, not `"[" + std::string(...)`: see tempPathFor
        sectionLine += section;
        sectionLine += "]";
        sectionLine += lineEnd;
        lines->push_back(std::move(sectionLine));
        lines->push_back(entry);
    }
    writeAtomically(m_path, *lines);
}
