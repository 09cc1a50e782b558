// A small ini file read and written key by key with Windows profile-string semantics:
// every call goes to the file, names match without regard to ASCII case, and a write
// changes only its own key's line.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// A write the system refused; the file is left as it was.
class IniWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return m_path; }

    // The value (trimmed of blanks) of the first matching key in the first matching
    // section; the default when the file, the section or the key is missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // The value read as a whole decimal number; the default when it is absent or is not one.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets the key, creating the key (at the end of its section) or the section (at the end
    // of the file) when missing; everything else in the file stays as it was. The file is
    // re-read and then replaced at once, so it is never half-written; a new file is readable
    // by its owner only, a replaced one keeps its permissions. Throws IniWriteError
    // ("Unable to write to <path>") when the file or its folder cannot be written, and
    // std::invalid_argument for a name or value that would break the line structure.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Removes the replacement copies that a run ended in the middle of a write left beside
    // the file. Call at start, while no other write to the file can be under way.
    void RemoveLeftoverCopies() const;

private:
    std::filesystem::path m_path;
};
