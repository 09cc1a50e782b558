#include "platform/linux/PosixSetupFiles.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

class PosixSetupFile : public ISetupFile {
public:
    PosixSetupFile(std::filesystem::path folder, std::string name, int folderFd, int writeFd)
        : m_folder(std::move(folder)), m_name(std::move(name)), m_path(m_folder / m_name),
          m_folderFd(folderFd), m_writeFd(writeFd) {}

    ~PosixSetupFile() override {
        closeFd(m_writeFd);
        closeFd(m_readFd);
        // A started setup may still need its file; anything else goes with its folder.
        if (!m_started) {
            unlinkat(m_folderFd, m_name.c_str(), 0);
            rmdir(m_folder.c_str());
        }
        closeFd(m_folderFd);
    }

    const std::filesystem::path& Path() const override { return m_path; }

    bool Write(const char* data, std::size_t size) override {
        while (m_writeFd >= 0 && size > 0) {
            const ssize_t written = write(m_writeFd, data, size);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return false;
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return m_writeFd >= 0;
    }

    bool seal() override {
        if (m_writeFd < 0) {
            return m_readFd >= 0;
        }
        // A program cannot be started while a descriptor writes to it: the file is opened
        // again for reading, and only if it is still the very file written.
        struct stat written {};
        struct stat reopened {};
        const int readFd = openat(m_folderFd, m_name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool same = readFd >= 0 && fstat(m_writeFd, &written) == 0 &&
                          fstat(readFd, &reopened) == 0 && written.st_dev == reopened.st_dev &&
                          written.st_ino == reopened.st_ino;
        closeFd(m_writeFd);
        if (!same) {
            if (readFd >= 0) {
                close(readFd);
            }
            return false;
        }
        m_readFd = readFd;
        return true;
    }

    std::int64_t Read(std::int64_t offset, char* buffer, std::size_t size) override {
        if (m_readFd < 0) {
            return -1;
        }
        ssize_t got = 0;
        do {
            got = pread(m_readFd, buffer, size, static_cast<off_t>(offset));
        } while (got < 0 && errno == EINTR);
        return got;
    }

    bool Start() override {
        if (m_readFd < 0) {
            return false;
        }
        // The exec's outcome comes back through a pipe that a successful exec closes.
        int report[2];
        if (pipe2(report, O_CLOEXEC) != 0) {
            return false;
        }
        std::string name = m_path.string();
        char* arguments[] = {name.data(), nullptr};
        const int fd = m_readFd;
        const pid_t child = fork();
        if (child < 0) {
            close(report[0]);
            close(report[1]);
            return false;
        }
        if (child == 0) {
            // Only async-signal-safe calls from here: the parent has other threads. A
            // second fork leaves the setup to init, so it is neither waited for nor a zombie.
            close(report[0]);
            setsid();
            const pid_t grandchild = fork();
            if (grandchild != 0) {
                if (grandchild < 0) {
                    const int error = errno;
                    (void)!write(report[1], &error, sizeof error);
                }
                _exit(0);
            }
            // A script's interpreter reads it through this descriptor, so it stays open.
            fcntl(fd, F_SETFD, 0);
            fexecve(fd, arguments, environ);
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
            _exit(127);
        }
        close(report[1]);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        int error = 0;
        ssize_t got = 0;
        do {
            got = read(report[0], &error, sizeof error);
        } while (got < 0 && errno == EINTR);
        close(report[0]);
        m_started = got == 0;
        return m_started;
    }

private:
    static void closeFd(int& fd) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }

    std::filesystem::path m_folder;
    std::string m_name;
    std::filesystem::path m_path;
    int m_folderFd;
    int m_writeFd;
    int m_readFd = -1;
    bool m_started = false;
};

constexpr std::string_view kFolderPrefix = "dorvane-update-";

// Whether the name is one mkdtemp made from our pattern: the prefix and six characters.
bool isUpdateFolderName(std::string_view name) {
    if (name.size() != kFolderPrefix.size() + 6 || !name.starts_with(kFolderPrefix)) {
        return false;
    }
    for (const char c : name.substr(kFolderPrefix.size())) {
        const bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric) {
            return false;
        }
    }
    return true;
}

// Empties and removes one folder of ours, through its descriptor, so that a name swapped
// meanwhile is never followed; anything in it that is not a plain file of ours keeps it.
void removeOurFolder(int parentFd, const std::string& name, std::time_t before) {
    const int folderFd =
        openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0) {
        return;
    }
    struct stat info {};
    if (fstat(folderFd, &info) != 0 || info.st_uid != geteuid() || (info.st_mode & 077) != 0 ||
        info.st_mtime >= before) {
        close(folderFd);
        return;
    }
    DIR* entries = fdopendir(dup(folderFd));
    std::vector<std::string> files;
    bool onlyOurFiles = entries != nullptr;
    while (entries != nullptr) {
        const dirent* entry = readdir(entries);
        if (entry == nullptr) {
            break;
        }
        const std::string_view entryName = entry->d_name;
        if (entryName == "." || entryName == "..") {
            continue;
        }
        struct stat file {};
        if (fstatat(folderFd, entry->d_name, &file, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(file.st_mode) || file.st_uid != geteuid()) {
            onlyOurFiles = false;
            break;
        }
        files.emplace_back(entryName);
    }
    if (entries != nullptr) {
        closedir(entries);
    }
    if (onlyOurFiles) {
        for (const std::string& file : files) {
            unlinkat(folderFd, file.c_str(), 0);
        }
        unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
    }
    close(folderFd);
}

} // namespace

void PosixSetupFiles::removeLeftovers(std::chrono::seconds olderThan) {
    const int parentFd = open(m_temporaryFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) {
        return;
    }
    DIR* entries = fdopendir(dup(parentFd));
    std::vector<std::string> folders;
    while (entries != nullptr) {
        const dirent* entry = readdir(entries);
        if (entry == nullptr) {
            break;
        }
        if (isUpdateFolderName(entry->d_name)) {
            folders.emplace_back(entry->d_name);
        }
    }
    if (entries != nullptr) {
        closedir(entries);
    }
    const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(olderThan.count());
    for (const std::string& folder : folders) {
        removeOurFolder(parentFd, folder, before);
    }
    close(parentFd);
}

std::unique_ptr<ISetupFile> PosixSetupFiles::create(const std::string& fileName) {
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." ||
        fileName == "..") {
        return nullptr;
    }
    // mkdtemp makes a folder that did not exist, mode 0700: no one else placed anything in
    // it, and no one else can.
    std::string folder = (m_temporaryFolder / "dorvane-update-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        return nullptr;
    }
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (folderFd < 0 || fstat(folderFd, &info) != 0 || info.st_uid != geteuid() ||
        (info.st_mode & 077) != 0) {
        if (folderFd >= 0) {
            close(folderFd);
        }
        rmdir(folder.c_str());
        return nullptr;
    }
    const int writeFd = openat(folderFd, fileName.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (writeFd < 0) {
        close(folderFd);
        rmdir(folder.c_str());
        return nullptr;
    }
    return std::make_unique<PosixSetupFile>(folder, fileName, folderFd, writeFd);
}
