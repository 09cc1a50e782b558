#include "update/UpdateCheck.h"

#include "common/SpecialFolderPath.h"
#include "platform/Shell.h"
#include "update/DownloadGauge.h"
#include "update/MinisignVerifier.h"
#include "update/SignedRelease.h"
#include "update/VersionNumber.h"

#include <algorithm>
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

// One bounded download as the check sees it: shows the steps when asked, and stops at the
// next notification or piece of data once the user cancels, the limit is passed or the
// deadline is over, whatever the downloader itself enforces.
class UpdateCheck::Transfer : public IDownloadReceiver {
public:
    Transfer(UpdateCheck& check, const DownloadLimits& limits,
             const std::function<bool(const char*, std::size_t)>& sink, bool withProgress)
        : m_check(check), m_limits(limits), m_sink(sink), m_withProgress(withProgress),
          m_deadline(check.Now() + limits.Deadline) {}

    bool sinkFailed() const { return m_sinkFailed; }
    // Whether it ever answered stop: then the download is not complete, whatever the
    // downloader reports.
    bool stopped() const { return m_stopped; }

    bool onProgress(int statusCode, std::int64_t progress, std::int64_t maximum) override {
        IUpdateView& view = m_check.m_view;
        switch (statusCode) {
        case kStatusFindingResource:
            showStatus("Looking for resource...");
            break;
        case kStatusConnecting:
            showStatus("Connecting to resource...");
            break;
        case kStatusBeginDownloadData:
            if (m_withProgress) {
                view.setGauge(0);
            }
            showStatus("The download has begun...");
            break;
        case kStatusDownloadingData:
            if (m_withProgress) {
                view.setGauge(downloadGauge(progress, maximum));
            }
            showStatus("Downloading...");
            break;
        case kStatusEndDownloadData:
            showStatus("Download complete...");
            return true;
        default:
            return true;
        }
        return carryOn(!m_check.m_cancelRequested && maximum <= m_limits.MaxBytes &&
                       progress <= m_limits.MaxBytes && m_check.Now() <= m_deadline);
    }

    bool onData(const char* data, std::size_t size) override {
        m_received += static_cast<std::int64_t>(size);
        if (m_check.m_cancelRequested || m_received > m_limits.MaxBytes ||
            m_check.Now() > m_deadline) {
            return carryOn(false);
        }
        if (!m_sink(data, size)) {
            m_sinkFailed = true;
            return carryOn(false);
        }
        return true;
    }

private:
    bool carryOn(bool go) {
        m_stopped = m_stopped || !go;
        return go;
    }
    void showStatus(const char* text) {
        if (m_withProgress) {
            m_check.m_view.showStatus(text);
        }
    }

    UpdateCheck& m_check;
    DownloadLimits m_limits;
    const std::function<bool(const char*, std::size_t)>& m_sink;
    bool m_withProgress;
    std::chrono::steady_clock::time_point m_deadline;
    std::int64_t m_received = 0;
    bool m_sinkFailed = false;
    bool m_stopped = false;
};

UpdateCheck::UpdateCheck(UpdateLocations locations, const IniFile& settingsFile,
                         IDownloader& downloader, ISetupFiles& setupFiles, IShell& shell,
                         IUpdateView& view)
    : m_locations(std::move(locations)), m_settingsFile(settingsFile), m_downloader(downloader),
      m_setupFiles(setupFiles), m_shell(shell), m_view(view) {
    RemoveFile = [](const std::filesystem::path& path) {
        std::error_code error;
        std::filesystem::remove(path, error);
        return !fileExists(path);
    };
}

std::filesystem::path UpdateCheck::versionFileCopy() const {
    return m_locations.DataFolder / kVersionFileName;
}

std::optional<std::filesystem::path> UpdateCheck::leftOverSetupFile() const {
    const std::string folder = m_shell.shellFolderPath(kFolderInternetCache);
    if (folder.empty()) {
        return std::nullopt;
    }
    // A Windows shell names its folders with backslashes; a POSIX one with slashes.
    if (folder.front() == '/') {
        return std::filesystem::path(folder) / kSetupFileName;
    }
    return std::filesystem::path(specialFolderPath(m_shell, kFolderInternetCache) + kSetupFileName);
}

std::vector<std::string> UpdateCheck::SetupAddresses() const {
    return {addressOf(m_locations.DownloadServer, "/dorvanesetup.exe"),
            addressOf(m_locations.WebSite, "/dorvanesetup.exe")};
}

std::string UpdateCheck::versionFileAddress() const {
    return addressOf(m_locations.WebSite, "/update.ini");
}

int UpdateCheck::localVersion() const {
    // The file's number alone can go stale below the program's own; an older setup must never
    // pass as new.
    return std::max(m_locations.BuiltInVersion,
                    parseVersionNumber(m_settingsFile.readString("Program", "Version", "")));
}

void UpdateCheck::runCheck() {
    const int local = localVersion();
    // A cancel belongs to the showing of the dialog it was given in.
    m_cancelRequested = false;
    m_view.setGauge(0);
    m_view.showStatus("Connecting to server...");
    m_view.setGauge(20);

    // The version file is small and read where it arrives: no file is written for it.
    std::string versionFile;
    const Outcome fetched = download(
        versionFileAddress(), Limits.VersionFile,
        [&versionFile](const char* data, std::size_t size) {
            versionFile.append(data, size);
            return true;
        },
        false);
    if (fetched == Outcome::Complete) {
        m_view.setGauge(50);
        m_view.showStatus("Checking for new version...");
        const int remoteVersion = readProgramVersion(versionFile);
        // Only a newer version can be installed: the setup's signature must name a version
        // above this one.
        if (remoteVersion <= local) {
            m_view.showStatus(kLatestVersion);
            m_view.setGauge(100);
            m_view.showMessage(kLatestVersion);
            m_view.closeDialog();
        } else {
            m_view.showStatus("");
            m_view.setGauge(100);
            if (m_view.askYesNo(kNewVersionQuestion)) {
                downloadAndUpdate(remoteVersion);
            } else {
                m_view.closeDialog();
            }
        }
    } else if (fetched == Outcome::Cancelled) {
        // The close box or Escape while the version file was coming.
        m_view.closeDialog();
    } else {
        m_view.showStatus("Failed to connect, check connection");
        m_view.setGauge(0);
    }

    // Former versions kept a copy here; none outlives a check.
    if (fileExists(versionFileCopy())) {
        RemoveFile(versionFileCopy());
    }

    if (m_setupStarted) {
        m_view.closeDialog();
        m_view.endProgram();
    }
}

void UpdateCheck::downloadAndUpdate(int announcedVersion) {
    if (const auto leftOver = leftOverSetupFile(); leftOver && fileExists(*leftOver)) {
        RemoveFile(*leftOver);
    }
    m_cancelRequested = false;
    m_view.showCancelButton(true);
    m_view.setCaption("Update in progress...");
    const int local = localVersion();

    // Every attempt gets a new private file: nothing found on disk is ever used.
    std::unique_ptr<ISetupFile> setup;
    std::string servedFrom;
    Outcome outcome = Outcome::Outage;
    for (const std::string& address : SetupAddresses()) {
        setup = m_setupFiles.create(kSetupFileName);
        if (!setup) {
            outcome = Outcome::NotSaved;
            break;
        }
        outcome = download(
            address, Limits.Setup,
            [&setup](const char* data, std::size_t size) { return setup->Write(data, size); },
            true);
        if (outcome == Outcome::Complete) {
            servedFrom = address;
            break;
        }
        setup.reset();
        if (outcome == Outcome::NotSaved) {
            break;
        }
    }

    std::string signature;
    if (outcome == Outcome::Complete) {
        outcome = download(
            servedFrom + kSignatureSuffix, Limits.Signature,
            [&signature](const char* data, std::size_t size) {
                signature.append(data, size);
                return true;
            },
            false);
    }

    if (m_cancelRequested) {
        setup.reset();
        showEnd("Update Canceled", "The update has been canceled.");
        return;
    }
    if (outcome == Outcome::NotSaved || (setup && outcome == Outcome::Complete && !setup->seal())) {
        setup.reset();
        showEnd("Update Failed", kCannotSave);
        return;
    }
    if (outcome != Outcome::Complete) {
        setup.reset();
        showEnd("Update Failed", "Please try again later!");
        return;
    }
    if (!isAuthentic(*setup, signature, announcedVersion, local)) {
        // Nothing unverified is ever started, nor left for a later start.
        setup.reset();
        showEnd("Update Failed", kSignatureRefused);
        return;
    }
    if (!setup->Start()) {
        setup.reset();
        showEnd("Update Failed", kStartFailed);
        return;
    }
    m_setupStarted = true;
}

UpdateCheck::Outcome
UpdateCheck::download(const std::string& address, const DownloadLimits& limits,
                      const std::function<bool(const char*, std::size_t)>& sink,
                      bool withProgress) {
    Transfer transfer(*this, limits, sink, withProgress);
    const DownloadResult result = m_downloader.download(address, limits, transfer);
    if (m_cancelRequested) {
        return Outcome::Cancelled;
    }
    if (transfer.sinkFailed()) {
        return Outcome::NotSaved;
    }
    return result == DownloadResult::Complete && !transfer.stopped() ? Outcome::Complete
                                                                     : Outcome::Outage;
}

bool UpdateCheck::isAuthentic(ISetupFile& setup, const std::string& signatureText,
                              int announcedVersion, int localVersion) const {
    const MinisignVerifier verifier(m_locations.PublicKey);
    // The bytes checked are read through the file as it is open, the one that is started.
    const auto comment =
        verifier.verify([&setup](std::int64_t offset, char* buffer,
                                 std::size_t size) { return setup.Read(offset, buffer, size); },
                        signatureText);
    if (!comment) {
        return false;
    }
    // A validly signed setup of another version or file is not this update.
    const auto release = parseSignedRelease(*comment);
    return release && release->File == kSetupFileName && release->Version == announcedVersion &&
           announcedVersion > localVersion;
}

void UpdateCheck::showEnd(const std::string& caption, const std::string& status) {
    m_view.showCancelButton(false);
    m_view.setCaption(caption);
    m_view.setGauge(0);
    m_view.showStatus(status);
}
