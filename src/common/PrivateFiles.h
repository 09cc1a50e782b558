// Files and folders that hold what is the user's alone (hole cards, tables, the guard's
// socket): a new file is made exclusively and never through a link, and a folder is used only
// when it is a real folder of this user that not everyone may write to.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

// Why a folder may or may not hold private files.
enum class FolderTrust {
    Private, // a folder, not a link, of this user, not writable by everyone
    Missing,
    Link,         // a symbolic link, junction or other reparse point
    NotAFolder,   // something else under that name
    NotOwn,       // another user's
    OthersWrite,  // everyone may write to it
    OpenToOthers, // (closed folders only) its group or others have any right on it
};

// What the folder is, looked at without following a link at its own name.
FolderTrust checkFolderTrust(const std::filesystem::path& folder);
// The same, and the folder must be closed to everyone else (mode 0700 on POSIX).
FolderTrust checkClosedFolder(const std::filesystem::path& folder);

// A text for the user: "is a link", "belongs to another user" and so on.
const char* folderTrustText(FolderTrust trust);

// A file made new for appending: O_CREAT|O_EXCL|O_NOFOLLOW with mode 0600 (Windows: a new
// file only, CREATE_NEW, no other writer), so a name that exists, a planted link included,
// is refused rather than written through.
class NewPrivateFile {
public:
    // nullptr when the file could not be made new.
    static std::unique_ptr<NewPrivateFile> create(const std::filesystem::path& path);
    ~NewPrivateFile();

    NewPrivateFile(const NewPrivateFile&) = delete;
    NewPrivateFile& operator=(const NewPrivateFile&) = delete;

    // false when not every byte could be written.
    bool append(std::string_view bytes);
    const std::filesystem::path& Path() const { return m_path; }

private:
    NewPrivateFile(std::filesystem::path path, int descriptor)
        : m_path(std::move(path)), m_descriptor(descriptor) {}

    std::filesystem::path m_path;
    int m_descriptor;
};

// 16 hexadecimal digits from the system's random source: a name part nobody can guess.
std::string unguessableNamePart();
