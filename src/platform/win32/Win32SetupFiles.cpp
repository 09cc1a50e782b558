// The downloaded setup on Windows: a new folder of a random name in the temporary folder, the
// file created in it as new, not through a reparse point, and held open with no sharing for
// writing or deleting until the setup has started, so that the file checked is the file
// started.
#include "platform/SystemBackend.h"

#include <windows.h>

#include <shellapi.h>

#include <random>
#include <string>
#include <vector>

namespace {

class Win32SetupFile : public ISetupFile {
public:
    Win32SetupFile(std::filesystem::path folder, std::filesystem::path path, HANDLE file)
        : m_folder(std::move(folder)), m_path(std::move(path)), m_file(file) {}

    ~Win32SetupFile() override {
        if (m_file != INVALID_HANDLE_VALUE) {
            CloseHandle(m_file);
        }
        if (!m_started) {
            DeleteFileW(m_path.c_str());
            RemoveDirectoryW(m_folder.c_str());
        }
    }

    const std::filesystem::path& Path() const override { return m_path; }

    bool Write(const char* data, std::size_t size) override {
        while (!m_sealed && size > 0) {
            const DWORD chunk = size > 1u << 20 ? 1u << 20 : static_cast<DWORD>(size);
            DWORD written = 0;
            if (!WriteFile(m_file, data, chunk, &written, nullptr) || written == 0) {
                return false;
            }
            data += written;
            size -= written;
        }
        return !m_sealed;
    }

    bool seal() override {
        if (m_sealed) {
            return true;
        }
        // Read access only from here, still sharing nothing but reading: the loader may open
        // the file to run it, nobody may change, rename or delete it.
        HANDLE reading = ReOpenFile(m_file, GENERIC_READ, FILE_SHARE_READ, 0);
        if (reading != INVALID_HANDLE_VALUE) {
            CloseHandle(m_file);
            m_file = reading;
        } else {
            m_file = reopenByPath();
        }
        m_sealed = m_file != INVALID_HANDLE_VALUE;
        return m_sealed;
    }

    // Where ReOpenFile is missing (Wine): the writing handle is closed and the file opened
    // again by its path, and taken only when it is still the same file (volume and file index), so
    // that a file put in its place meanwhile is never checked or started.
    HANDLE reopenByPath() {
        BY_HANDLE_FILE_INFORMATION written{};
        const bool known = GetFileInformationByHandle(m_file, &written) != FALSE;
        CloseHandle(m_file);
        if (!known) {
            return INVALID_HANDLE_VALUE;
        }
        HANDLE reading = CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        BY_HANDLE_FILE_INFORMATION opened{};
        if (reading != INVALID_HANDLE_VALUE &&
            (!GetFileInformationByHandle(reading, &opened) ||
             opened.dwVolumeSerialNumber != written.dwVolumeSerialNumber ||
             opened.nFileIndexHigh != written.nFileIndexHigh ||
             opened.nFileIndexLow != written.nFileIndexLow ||
             (opened.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)) {
            CloseHandle(reading);
            reading = INVALID_HANDLE_VALUE;
        }
        return reading;
    }

    std::int64_t Read(std::int64_t offset, char* buffer, std::size_t size) override {
        if (!m_sealed) {
            return -1;
        }
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD chunk = size > 1u << 20 ? 1u << 20 : static_cast<DWORD>(size);
        DWORD got = 0;
        if (!ReadFile(m_file, buffer, chunk, &got, &at)) {
            return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
        }
        return got;
    }

    bool Start() override {
        if (!m_sealed) {
            return false;
        }
        // ShellExecuteEx, not CreateProcess: a setup may ask to run as administrator.
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
        info.lpVerb = L"open";
        info.lpFile = m_path.c_str();
        info.nShow = SW_SHOWNORMAL;
        m_started = ShellExecuteExW(&info) != FALSE;
        return m_started;
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    HANDLE m_file;
    bool m_sealed = false;
    bool m_started = false;
};

class Win32SetupFiles : public ISetupFiles {
public:
    explicit Win32SetupFiles(std::filesystem::path temporaryFolder)
        : m_temporaryFolder(std::move(temporaryFolder)) {}

    std::unique_ptr<ISetupFile> create(const std::string& fileName) override {
        if (fileName.empty() || fileName.find_first_of("\\/:") != std::string::npos) {
            return nullptr;
        }
        std::random_device random;
        for (int attempt = 0; attempt < 8; ++attempt) {
            const std::filesystem::path folder =
                m_temporaryFolder / ("dorvane-update-" + std::to_string(random()));
            // Fails when the name exists: the folder is always a new one.
            if (!CreateDirectoryW(folder.c_str(), nullptr)) {
                continue;
            }
            const std::filesystem::path path = folder / fileName;
            HANDLE file =
                CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
            if (file == INVALID_HANDLE_VALUE) {
                RemoveDirectoryW(folder.c_str());
                return nullptr;
            }
            return std::make_unique<Win32SetupFile>(folder, path, file);
        }
        return nullptr;
    }

    // The user's own temporary folder (%TEMP% lies in the profile) holds the folders; one
    // is ours when its name is our pattern, it is a real folder (no reparse point) and holds
    // only plain files. A setup still running keeps its file, and so its folder.
    void removeLeftovers(std::chrono::seconds olderThan) override {
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((m_temporaryFolder / L"dorvane-update-*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return;
        }
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        const auto ticks = [](const FILETIME& time) {
            return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) |
                   time.dwLowDateTime;
        };
        const unsigned long long before =
            ticks(now) - static_cast<unsigned long long>(olderThan.count()) * 10000000ULL;
        do {
            const std::wstring name = found.cFileName;
            const std::wstring digits = name.substr(std::wstring(L"dorvane-update-").size());
            const bool ourName =
                !digits.empty() && digits.find_first_not_of(L"0123456789") == std::wstring::npos;
            if (ourName && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
                ticks(found.ftLastWriteTime) < before) {
                removeFolder(m_temporaryFolder / name);
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }

private:
    static void removeFolder(const std::filesystem::path& folder) {
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return;
        }
        std::vector<std::filesystem::path> files;
        bool onlyFiles = true;
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            if ((found.dwFileAttributes &
                 (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
                onlyFiles = false;
                break;
            }
            files.push_back(folder / name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        if (!onlyFiles) {
            return;
        }
        for (const auto& file : files) {
            DeleteFileW(file.c_str());
        }
        RemoveDirectoryW(folder.c_str());
    }

    std::filesystem::path m_temporaryFolder;
};

} // namespace

std::unique_ptr<ISetupFiles> createSetupFiles(const std::filesystem::path& temporaryFolder) {
    return std::make_unique<Win32SetupFiles>(temporaryFolder);
}
