// The version check and the self-update: compares the program's version with the maker's
// "update.ini", offers a new version, downloads the setup with progress and cancel, starts
// it only once its signature has been verified, and then ends the program. Everything the
// user sees goes through the view; the state lives as long as the program.
#pragma once

#include "common/IniFile.h"
#include "update/DownloadProgress.h"
#include "update/Downloader.h"
#include "update/UpdateLocations.h"
#include "update/UpdateView.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class IShell;

class UpdateCheck : private IDownloadProgress {
public:
    static constexpr const char* kVersionFileName = "update.ini";
    static constexpr const char* kSetupFileName = "dorvanesetup.exe";
    static constexpr const char* kSignatureSuffix = ".minisig";

    // settingsFile holds the local version; every reference must outlive the check.
    UpdateCheck(UpdateLocations locations, const IniFile& settingsFile, IDownloader& downloader,
                IShell& shell, IUpdateView& view);

    // The version check: reads both versions, reports or offers the update, removes the
    // local copy, and ends the program when a setup was started.
    void runCheck();
    // The setup download, the authenticity check and the start of the setup.
    void DownloadAndUpdate();
    // The Cancel button: the download aborts at its next notification.
    void requestCancel() { m_cancelRequested = true; }

    bool CancelRequested() const { return m_cancelRequested; }
    bool SetupStarted() const { return m_setupStarted; }

    std::filesystem::path VersionFileCopy() const;
    std::filesystem::path SetupFile() const;
    // The setup file a former version left in the shell's Internet cache; none when the shell
    // does not know that folder.
    std::optional<std::filesystem::path> LeftOverSetupFile() const;
    // The two addresses of the setup, in the order they are tried.
    std::vector<std::string> SetupAddresses() const;
    std::string VersionFileAddress() const;

    // Deletes a file, true when it is gone; replaceable so that a file that cannot be
    // deleted can be shown.
    std::function<bool(const std::filesystem::path&)> RemoveFile;

private:
    bool OnProgress(int statusCode, std::int64_t progress, std::int64_t maximum) override;
    // Fetches the signature (from the given addresses in turn) and checks the setup with it.
    bool isAuthentic(const std::vector<std::string>& signatureAddresses);
    void showEnd(const std::string& caption, const std::string& status);

    UpdateLocations m_locations;
    const IniFile& m_settingsFile;
    IDownloader& m_downloader;
    IShell& m_shell;
    IUpdateView& m_view;
    bool m_cancelRequested = false;
    bool m_setupStarted = false;
};
