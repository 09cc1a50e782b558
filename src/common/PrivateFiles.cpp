#include "common/PrivateFiles.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

#ifdef _WIN32

FolderTrust checkFolderTrust(const fs::path& folder) {
    // The attributes of the name itself: a junction or symbolic link is a reparse point.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return FolderTrust::Missing;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return FolderTrust::Link;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return FolderTrust::NotAFolder;
    }
    // Who may write there is the folder's access list, which the profile's folders keep to
    // the user; a link is what could lead the files elsewhere.
    return FolderTrust::Private;
}

FolderTrust checkClosedFolder(const fs::path& folder) {
    return checkFolderTrust(folder);
}

std::unique_ptr<NewPrivateFile> NewPrivateFile::create(const fs::path& path) {
    int descriptor = -1;
    if (_wsopen_s(&descriptor, path.c_str(),
                  _O_WRONLY | _O_CREAT | _O_EXCL | _O_APPEND | _O_BINARY | _O_NOINHERIT, _SH_DENYWR,
                  _S_IREAD | _S_IWRITE) != 0) {
        return nullptr;
    }
    return std::unique_ptr<NewPrivateFile>(new NewPrivateFile(path, descriptor));
}

NewPrivateFile::~NewPrivateFile() {
    _close(m_descriptor);
}

bool NewPrivateFile::append(std::string_view bytes) {
    while (!bytes.empty()) {
        const int piece = static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20));
        const int written = _write(m_descriptor, bytes.data(), static_cast<unsigned>(piece));
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

#else

namespace {

FolderTrust checkFolder(const fs::path& folder, bool closed) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) {
        return FolderTrust::Missing;
    }
    if (S_ISLNK(status.st_mode)) {
        return FolderTrust::Link;
    }
    if (!S_ISDIR(status.st_mode)) {
        return FolderTrust::NotAFolder;
    }
    if (status.st_uid != ::geteuid()) {
        return FolderTrust::NotOwn;
    }
    if ((status.st_mode & S_IWOTH) != 0) {
        return FolderTrust::OthersWrite;
    }
    if (closed && (status.st_mode & 077) != 0) {
        return FolderTrust::OpenToOthers;
    }
    return FolderTrust::Private;
}

} // namespace

FolderTrust checkFolderTrust(const fs::path& folder) {
    return checkFolder(folder, false);
}

FolderTrust checkClosedFolder(const fs::path& folder) {
    return checkFolder(folder, true);
}

std::unique_ptr<NewPrivateFile> NewPrivateFile::create(const fs::path& path) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return nullptr;
    }
    return std::unique_ptr<NewPrivateFile>(new NewPrivateFile(path, descriptor));
}

NewPrivateFile::~NewPrivateFile() {
    ::close(m_descriptor);
}

bool NewPrivateFile::append(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

#endif

const char* folderTrustText(FolderTrust trust) {
    switch (trust) {
    case FolderTrust::Private:
        return "is private";
    case FolderTrust::Missing:
        return "is missing";
    case FolderTrust::Link:
        return "is a link";
    case FolderTrust::NotAFolder:
        return "is not a folder";
    case FolderTrust::NotOwn:
        return "belongs to another user";
    case FolderTrust::OthersWrite:
        return "can be written by other users";
    case FolderTrust::OpenToOthers:
        return "is open to other users";
    }
    return "cannot be used";
}

std::string unguessableNamePart() {
    std::random_device source;
    const auto value = (static_cast<unsigned long long>(source()) << 32) ^ source();
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", value);
    return text;
}
