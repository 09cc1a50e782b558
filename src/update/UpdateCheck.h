// The version check and the self-update: compares the program's version with the maker's
// "update.ini", offers a newer version, downloads the setup with progress and cancel into a
// private file, starts that same file only once its signature has been verified and names
// the version announced, and then ends the program. Every download is bounded in size and
// time and can be cancelled. Everything the user sees goes through the view; the state lives
// as long as the program.
#pragma once

#include "common/IniFile.h"
#include "platform/SetupFiles.h"
#include "update/Downloader.h"
#include "update/UpdateLocations.h"
#include "update/UpdateView.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class IShell;

struct UpdateLimits {
    DownloadLimits VersionFile{64 * 1024, std::chrono::seconds(30)};
    DownloadLimits Signature{16 * 1024, std::chrono::seconds(30)};
    DownloadLimits Setup{256LL * 1024 * 1024, std::chrono::minutes(30)};
};

class UpdateCheck {
public:
    static constexpr const char* kVersionFileName = "update.ini";
    static constexpr const char* kSetupFileName = "dorvanesetup.exe";
    static constexpr const char* kSignatureSuffix = ".minisig";

    // The texts this check adds to the dialog's own: they tell a refused or unstartable
    // setup, and a setup that cannot be saved, from an outage.
    static constexpr const char* kSignatureRefused = "The setup's signature was refused.";
    static constexpr const char* kStartFailed = "The setup could not be started.";
    static constexpr const char* kCannotSave = "The setup cannot be saved on this computer.";

    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Every reference must outlive the check; settingsFile holds the local version.
    UpdateCheck(UpdateLocations locations, const IniFile& settingsFile, IDownloader& downloader,
                ISetupFiles& setupFiles, IShell& shell, IUpdateView& view);

    // The version check: reads both versions, reports or offers the update, and ends the
    // program when a setup was started.
    void runCheck();
    // The setup download, the authenticity check and the start of the setup of the version
    // the maker's version file announced.
    void downloadAndUpdate(int announcedVersion);
    // The Cancel button, the close box or Escape: the running download stops at its next
    // notification or piece of data, in whichever phase.
    void requestCancel() { m_cancelRequested = true; }

    bool cancelRequested() const { return m_cancelRequested; }
    bool setupStarted() const { return m_setupStarted; }

    // The key a setup must be signed with: the maker's, unless replaced (tests sign with
    // keys of their own).
    void setPublicKey(std::string publicKey) { m_locations.PublicKey = std::move(publicKey); }

    // The copy of the version file a former version kept in the data folder.
    std::filesystem::path versionFileCopy() const;
    // The setup file a former version left in the shell's Internet cache; none when the shell
    // does not know that folder.
    std::optional<std::filesystem::path> leftOverSetupFile() const;
    // The two addresses of the setup, in the order they are tried.
    std::vector<std::string> SetupAddresses() const;
    std::string versionFileAddress() const;

    UpdateLimits Limits;
    // The time the download deadlines are measured in.
    Clock Now = [] { return std::chrono::steady_clock::now(); };
    // Deletes a file, true when it is gone; replaceable so that a file that cannot be
    // deleted can be shown.
    std::function<bool(const std::filesystem::path&)> RemoveFile;

private:
    class Transfer;
    enum class Outcome { Complete, Cancelled, Outage, NotSaved };

    // One bounded download; sink takes the body, withProgress shows the setup's steps.
    Outcome download(const std::string& address, const DownloadLimits& limits,
                     const std::function<bool(const char*, std::size_t)>& sink, bool withProgress);
    bool isAuthentic(ISetupFile& setup, const std::string& signatureText, int announcedVersion,
                     int localVersion) const;
    int localVersion() const;
    void showEnd(const std::string& caption, const std::string& status);

    UpdateLocations m_locations;
    const IniFile& m_settingsFile;
    IDownloader& m_downloader;
    ISetupFiles& m_setupFiles;
    IShell& m_shell;
    IUpdateView& m_view;
    bool m_cancelRequested = false;
    bool m_setupStarted = false;
};
