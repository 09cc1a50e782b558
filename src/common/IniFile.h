// A small ini file read and written key by key with Windows profile-string semantics:
// every call sees the file as it is now, names match without regard to ASCII case, and a
// write changes only its own key's line. The file's bytes are read again only when the file
// changed (another size, time or file), so a start-up's many reads cost one. A file past
// kMaxBytes is not read at all: it reads as empty and is never overwritten.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A write the system refused; the file is left as it was.
class IniWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the file's contents at once, as writeString replaces the ini file: a reader sees
// the old file or the new one, never half of it. False when the system refused.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& text);

// What IniFile::readString gives for a file of this text (one read from elsewhere, such as
// the update's version file).
std::string readIniString(std::string_view iniText, std::string_view section, std::string_view key,
                          std::string_view defaultValue);

class IniFile {
public:
    // Settings files are a few kilobytes; a larger one is not one of ours.
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

    explicit IniFile(std::filesystem::path path);
    IniFile(const IniFile& other) : m_path(other.m_path) {}
    IniFile& operator=(const IniFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // The value (trimmed of blanks) of the first matching key in the first matching
    // section; the default when the file, the section or the key is missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // The value read as a whole decimal number; the default when it is absent or is not one.
    int readInteger(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets the key, creating the key (at the end of its section) or the section (at the end
    // of the file) when missing; everything else in the file stays as it was. The file is
    // re-read and then replaced at once, so it is never half-written; a new file is readable
    // by its owner only, a replaced one keeps its permissions. Throws IniWriteError
    // ("Unable to write to <path>") when the file or its folder cannot be written, and
    // std::invalid_argument for a name or value that would break the line structure. A file
    // that is a symbolic link is written through to the file it names, replaced beside it. A
    // file past kMaxBytes is left alone: the write throws IniWriteError (tooLargeMessage).
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    // Removes the replacement copies that a run ended in the middle of a write left beside
    // the file. Call at start, while no other write to the file can be under way.
    void removeLeftoverCopies() const;

    // Whether the file, as last looked at, is past kMaxBytes; and what to tell the user then.
    bool TooLarge() const;
    std::string tooLargeMessage() const;
    // How often the file's bytes have been read.
    std::size_t fileReads() const;

private:
    struct Snapshot;
    // The file's lines, read again only when the file changed; nullptr when it cannot be read.
    std::shared_ptr<const std::vector<std::string>> lines() const;

    std::filesystem::path m_path;
    mutable std::mutex m_mutex;
    mutable std::shared_ptr<const Snapshot> m_snapshot; // guarded by m_mutex
    mutable std::size_t m_fileReads = 0;                // guarded by m_mutex
};
