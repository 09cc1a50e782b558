#include "update/UpdateCheck.h"

#include "common/SpecialFolderPath.h"
#include "platform/Shell.h"
#include "update/DownloadGauge.h"
#include "update/MinisignVerifier.h"
#include "update/VersionNumber.h"

#include <system_error>

namespace {

constexpr const char* kNewVersionQuestion =
    "There is a new version available!\r\rDo you want to update now?";
constexpr const char* kLatestVersion = "You got the latest version!";

// The address of a fixed path on a configured base address ("http://host/" + "/update.ini").
std::string addressOf(std::string base, const char* path) {
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + path;
}

bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

UpdateCheck::UpdateCheck(UpdateLocations locations, const IniFile& settingsFile,
                         IDownloader& downloader, IShell& shell, IUpdateView& view)
    : m_locations(std::move(locations)), m_settingsFile(settingsFile), m_downloader(downloader),
      m_shell(shell), m_view(view) {
    RemoveFile = [](const std::filesystem::path& path) {
        std::error_code error;
        std::filesystem::remove(path, error);
        return !fileExists(path);
    };
}

std::filesystem::path UpdateCheck::VersionFileCopy() const {
    return m_locations.DataFolder / kVersionFileName;
}

std::filesystem::path UpdateCheck::SetupFile() const {
    return m_locations.TempFolder / kSetupFileName;
}

std::optional<std::filesystem::path> UpdateCheck::LeftOverSetupFile() const {
    const std::string folder = m_shell.ShellFolderPath(kFolderInternetCache);
    if (folder.empty()) {
        return std::nullopt;
    }
    // A Windows shell names its folders with backslashes; a POSIX one with slashes.
    if (folder.front() == '/') {
        return std::filesystem::path(folder) / kSetupFileName;
    }
    return std::filesystem::path(SpecialFolderPath(m_shell, kFolderInternetCache) + kSetupFileName);
}

std::vector<std::string> UpdateCheck::SetupAddresses() const {
    return {addressOf(m_locations.DownloadServer, "/dorvanesetup.exe"),
            addressOf(m_locations.WebSite, "/dorvanesetup.exe")};
}

std::string UpdateCheck::VersionFileAddress() const {
    return addressOf(m_locations.WebSite, "/update.ini");
}

void UpdateCheck::runCheck() {
    const int localVersion =
        ParseVersionNumber(m_settingsFile.ReadString("Program", "Version", ""));
    m_view.SetGauge(0);
    m_view.ShowStatus("Connecting to server...");
    m_view.SetGauge(20);

    const std::filesystem::path copy = VersionFileCopy();
    if (m_downloader.DownloadFile(VersionFileAddress(), copy, nullptr)) {
        m_view.SetGauge(50);
        m_view.ShowStatus("Checking for new version...");
        const int remoteVersion =
            ParseVersionNumber(IniFile(copy).ReadString("Program", "Version", ""));
        if (remoteVersion == localVersion) {
            m_view.ShowStatus(kLatestVersion);
            m_view.SetGauge(100);
            m_view.ShowMessage(kLatestVersion);
            m_view.CloseDialog();
        } else {
            m_view.ShowStatus("");
            m_view.SetGauge(100);
            if (m_view.AskYesNo(kNewVersionQuestion)) {
                DownloadAndUpdate();
            } else {
                m_view.CloseDialog();
            }
        }
    } else {
        m_view.ShowStatus("Failed to connect, check connection");
        m_view.SetGauge(0);
    }

    RemoveFile(copy);

    if (m_setupStarted) {
        m_view.CloseDialog();
        m_view.EndProgram();
    }
}

void UpdateCheck::DownloadAndUpdate() {
    if (const auto leftOver = LeftOverSetupFile(); leftOver && fileExists(*leftOver)) {
        RemoveFile(*leftOver);
    }
    m_cancelRequested = false;
    m_view.ShowCancelButton(true);
    m_view.SetCaption("Update in progress...");

    const std::filesystem::path setup = SetupFile();
    if (fileExists(setup)) {
        RemoveFile(setup);
    }
    const std::vector<std::string> addresses = SetupAddresses();
    // A setup that could not be deleted is checked with the signature of either address.
    std::vector<std::string> signatureAddresses = addresses;
    if (!fileExists(setup)) {
        for (const std::string& address : addresses) {
            // Only the file counts: the download's own result is not needed.
            m_downloader.DownloadFile(address, setup, this);
            if (fileExists(setup)) {
                signatureAddresses = {address};
                break;
            }
        }
    }

    if (m_cancelRequested) {
        showEnd("Update Canceled", "The update has been canceled.");
        return;
    }
    if (fileExists(setup)) {
        if (isAuthentic(signatureAddresses)) {
            // The download service's file is not executable; the setup must be.
            std::error_code error;
            std::filesystem::permissions(setup,
                                         std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::group_exec |
                                             std::filesystem::perms::others_exec,
                                         std::filesystem::perm_options::add, error);
            m_shell.StartProgram(setup.string());
            m_setupStarted = true;
            return;
        }
        // Nothing unverified is ever started, nor left for a later start.
        RemoveFile(setup);
    }
    showEnd("Update Failed", "Please try again later!");
}

bool UpdateCheck::isAuthentic(const std::vector<std::string>& signatureAddresses) {
    const MinisignVerifier verifier(m_locations.PublicKey);
    if (!verifier.IsKeyValid()) {
        return false;
    }
    const std::filesystem::path setup = SetupFile();
    std::filesystem::path signature = setup;
    signature += kSignatureSuffix;
    bool authentic = false;
    for (const std::string& address : signatureAddresses) {
        RemoveFile(signature);
        if (m_downloader.DownloadFile(address + kSignatureSuffix, signature, nullptr) &&
            verifier.VerifyFile(setup, signature)) {
            authentic = true;
            break;
        }
    }
    RemoveFile(signature);
    return authentic;
}

void UpdateCheck::showEnd(const std::string& caption, const std::string& status) {
    m_view.ShowCancelButton(false);
    m_view.SetCaption(caption);
    m_view.ShowStatus(status);
}

bool UpdateCheck::OnProgress(int statusCode, std::int64_t progress, std::int64_t maximum) {
    switch (statusCode) {
    case kStatusFindingResource:
        m_view.ShowStatus("Looking for resource...");
        return !m_cancelRequested;
    case kStatusConnecting:
        m_view.ShowStatus("Connecting to resource...");
        return !m_cancelRequested;
    case kStatusBeginDownloadData:
        m_view.SetGauge(0);
        m_view.ShowStatus("The download has begun...");
        return !m_cancelRequested;
    case kStatusDownloadingData:
        m_view.SetGauge(DownloadGauge(progress, maximum));
        m_view.ShowStatus("Downloading...");
        return !m_cancelRequested;
    case kStatusEndDownloadData:
        m_view.ShowStatus("Download complete...");
        return true;
    default:
        return true;
    }
}
