// The version check and the setup download as the user follows them: texts, gauge, button
// swaps, the two addresses, the local copy, the signature check and the start of the setup.
#include "update/UpdateCheck.h"

#include "MinisignTestKey.h"
#include "RecordingUpdateView.h"
#include "ServedFiles.h"
#include "platform/Shell.h"
#include "support/MonitorTestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

constexpr const char* kWebSite = "http://web.test/";
constexpr const char* kServer = "http://dl.test";
constexpr const char* kFromServer = "http://dl.test/dorvanesetup.exe";
constexpr const char* kFromWebSite = "http://web.test/dorvanesetup.exe";
constexpr const char* kVersionFile = "http://web.test/update.ini";
const std::string kSetup = "#!/bin/sh\necho new setup\n";

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class StartRecordingShell : public IShell {
public:
    std::string CacheFolder;
    std::vector<std::string> Started;
    std::string ShellFolderPath(int folderId) override {
        return folderId == kFolderInternetCache ? CacheFolder : std::string();
    }
    void StartProgram(const std::string& path) override { Started.push_back(path); }
};

class UpdateCheckTest : public ::testing::Test {
protected:
    UpdateCheckTest() {
        fs::create_directories(m_folder.Path() / "data");
        fs::create_directories(m_folder.Path() / "tmp");
        fs::create_directories(m_folder.Path() / "cache");
        m_shell.CacheFolder = (m_folder.Path() / "cache").string();
        SetLocalVersion("6");
        m_check = std::make_unique<UpdateCheck>(
            UpdateLocations{kWebSite, kServer, m_key.PublicKeyLine(), m_folder.Path() / "data",
                            m_folder.Path() / "tmp"},
            m_settings, m_served, m_shell, m_view);
    }

    void SetLocalVersion(const std::string& version) {
        writeFile(m_folder.Path() / "data" / "dorvane.ini", "[Program]\nVersion=" + version + "\n");
    }
    void ServeVersion(const std::string& version) {
        m_served.Serve(kVersionFile, "[Program]\nVersion=" + version + "\n");
    }
    void ServeSetup(const std::string& address, const std::string& content,
                    const std::string& signature) {
        m_served.Serve(address, content);
        m_served.Serve(address + ".minisig", signature);
    }
    fs::path SetupPath() const { return m_folder.Path() / "tmp" / "dorvanesetup.exe"; }
    fs::path CopyPath() const { return m_folder.Path() / "data" / "update.ini"; }

    TemporaryFolder m_folder;
    MinisignTestKey m_key;
    IniFile m_settings{m_folder.Path() / "data" / "dorvane.ini"};
    ServedFiles m_served;
    StartRecordingShell m_shell;
    RecordingUpdateView m_view;
    std::unique_ptr<UpdateCheck> m_check;
};

TEST_F(UpdateCheckTest, SameVersionSaysSoTwiceAndCloses) {
    ServeVersion("6");
    m_check->runCheck();
    EXPECT_THAT(m_view.Calls, ElementsAre("gauge 0", "status Connecting to server...", "gauge 20",
                                          "gauge 50", "status Checking for new version...",
                                          "status You got the latest version!", "gauge 100",
                                          "message You got the latest version!", "close"));
    EXPECT_EQ(m_served.Requests, std::vector<std::string>{kVersionFile});
    EXPECT_FALSE(fs::exists(CopyPath()));
}

TEST_F(UpdateCheckTest, VersionsAreReadAsDecimalOrHexadecimal) {
    const struct {
        const char* Local;
        const char* Remote; // nullptr: the key is missing
        bool Offered;
    } cases[] = {
        {"6", "5", true},   {"6", "7", true},    {"6", nullptr, true},
        {"6", "six", true}, {"6", "0x6", false}, {"0x10", "16", false},
        {"", "0", false},   {"abc", "0", false}, {"6", " 6 ", false},
    };
    for (const auto& c : cases) {
        SetLocalVersion(c.Local);
        if (c.Remote) {
            ServeVersion(c.Remote);
        } else {
            m_served.Serve(kVersionFile, "[Program]\nName=Dorvane\n");
        }
        m_view.Calls.clear();
        m_view.Answer = false;
        m_check->runCheck();
        const std::vector<std::string> offered{
            "status ", "gauge 100",
            "question There is a new version available!\r\rDo you want to update now?", "close"};
        const std::vector<std::string> tail(m_view.Calls.end() - 4, m_view.Calls.end());
        if (c.Offered) {
            EXPECT_EQ(tail, offered) << c.Local << " / " << (c.Remote ? c.Remote : "none");
        } else {
            EXPECT_EQ(tail.back(), "close");
            EXPECT_EQ(tail[2], "message You got the latest version!")
                << c.Local << " / " << (c.Remote ? c.Remote : "none");
        }
        EXPECT_FALSE(fs::exists(CopyPath()));
    }
    EXPECT_TRUE(m_shell.Started.empty());
}

TEST_F(UpdateCheckTest, NoServerLeavesTheDialogOpenWithGaugeZero) {
    writeFile(CopyPath(), "[Program]\nVersion=6\n"); // a copy left over from a crash
    m_check->runCheck();
    EXPECT_THAT(m_view.Calls, ElementsAre("gauge 0", "status Connecting to server...", "gauge 20",
                                          "status Failed to connect, check connection", "gauge 0"));
    EXPECT_FALSE(fs::exists(CopyPath()));
}

TEST_F(UpdateCheckTest, FirstAddressRefusesSecondServesAndTheSetupStarts) {
    ServeVersion("7");
    ServeSetup(kFromWebSite, kSetup, m_key.Sign(kSetup));
    writeFile(m_folder.Path() / "cache" / "dorvanesetup.exe", "old");
    m_check->runCheck();

    EXPECT_THAT(m_served.Requests, ElementsAre(kVersionFile, kFromServer, kFromWebSite,
                                               std::string(kFromWebSite) + ".minisig"));
    EXPECT_EQ(m_shell.Started, std::vector<std::string>{SetupPath().string()});
    EXPECT_TRUE(m_check->SetupStarted());
    EXPECT_NE(fs::status(SetupPath()).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_FALSE(fs::exists(m_folder.Path() / "cache" / "dorvanesetup.exe"));
    EXPECT_FALSE(fs::exists(SetupPath().string() + ".minisig"));
    EXPECT_FALSE(fs::exists(CopyPath()));
    EXPECT_EQ(m_view.Caption, "Update in progress...");
    EXPECT_THAT(std::vector<std::string>(m_view.Calls.end() - 4, m_view.Calls.end()),
                ElementsAre("status Downloading...", "status Download complete...", "close",
                            "end program"));
}

TEST_F(UpdateCheckTest, DownloadShowsEveryStepAndTheGaugeWalksUp) {
    ServeSetup(kFromServer, std::string(16, 'x'), m_key.Sign(std::string(16, 'x')));
    m_check->DownloadAndUpdate();
    EXPECT_THAT(m_view.Calls,
                ElementsAre("cancel shown", "caption Update in progress...",
                            "status Looking for resource...", "status Connecting to resource...",
                            "gauge 0", "status The download has begun...", "gauge 25",
                            "status Downloading...", "gauge 50", "status Downloading...",
                            "gauge 75", "status Downloading...", "gauge 100",
                            "status Downloading...", "status Download complete..."));
    EXPECT_EQ(m_shell.Started.size(), 1u);
}

TEST_F(UpdateCheckTest, AnUnknownSizeShowsZero) {
    m_served.AnnounceSize = false;
    ServeSetup(kFromServer, kSetup, m_key.Sign(kSetup));
    m_check->DownloadAndUpdate();
    EXPECT_THAT(m_view.Gauges, ::testing::Each(0));
    EXPECT_EQ(m_shell.Started.size(), 1u);
}

TEST_F(UpdateCheckTest, CancelAbortsBothAddressesThenTheNextCheckDownloads) {
    ServeVersion("7");
    ServeSetup(kFromServer, kSetup, m_key.Sign(kSetup));
    ServeSetup(kFromWebSite, kSetup, m_key.Sign(kSetup));
    m_served.BeforePiece = [this](const std::string&, int piece) {
        if (piece == 1) {
            m_check->requestCancel();
        }
    };
    m_check->runCheck();
    EXPECT_TRUE(m_check->CancelRequested());
    EXPECT_EQ(m_view.Caption, "Update Canceled");
    EXPECT_EQ(m_view.Status, "The update has been canceled.");
    EXPECT_FALSE(m_view.CancelShown);
    EXPECT_FALSE(fs::exists(SetupPath()));
    EXPECT_TRUE(m_shell.Started.empty());
    // The second address is aborted at its first notification.
    EXPECT_THAT(m_served.Requests, ElementsAre(kVersionFile, kFromServer, kFromWebSite));
    EXPECT_EQ(m_view.Calls.back(), "status The update has been canceled.");

    m_served.BeforePiece = nullptr;
    m_check->runCheck();
    EXPECT_FALSE(m_check->CancelRequested());
    EXPECT_EQ(m_shell.Started.size(), 1u);
    EXPECT_EQ(m_view.Calls.back(), "end program");
}

TEST_F(UpdateCheckTest, NothingUnverifiedIsStarted) {
    MinisignTestKey other;
    const struct {
        const char* Name;
        std::string Content;
        std::optional<std::string> Signature; // nullopt: no signature file served
    } cases[] = {
        {"tampered setup", kSetup + "rm -rf ~\n", m_key.Sign(kSetup)},
        {"missing signature", kSetup, std::nullopt},
        {"another key", kSetup, other.Sign(kSetup)},
        {"truncated signature", kSetup, m_key.Sign(kSetup).substr(0, 90)},
        {"empty signature", kSetup, ""},
    };
    for (const auto& c : cases) {
        m_served = ServedFiles();
        m_served.Serve(kFromServer, c.Content);
        if (c.Signature) {
            m_served.Serve(std::string(kFromServer) + ".minisig", *c.Signature);
        }
        m_check->DownloadAndUpdate();
        EXPECT_TRUE(m_shell.Started.empty()) << c.Name;
        EXPECT_FALSE(m_check->SetupStarted()) << c.Name;
        EXPECT_FALSE(fs::exists(SetupPath())) << c.Name;
        EXPECT_EQ(m_view.Caption, "Update Failed") << c.Name;
        EXPECT_EQ(m_view.Status, "Please try again later!") << c.Name;
        EXPECT_FALSE(m_view.CancelShown) << c.Name;
    }
}

TEST_F(UpdateCheckTest, NoSetupAtEitherAddressFails) {
    m_check->DownloadAndUpdate();
    EXPECT_EQ(m_view.Caption, "Update Failed");
    EXPECT_EQ(m_view.Status, "Please try again later!");
    EXPECT_THAT(m_served.Requests, ElementsAre(kFromServer, kFromWebSite));
}

TEST_F(UpdateCheckTest, ASetupThatCannotBeDeletedGoesThroughTheCheck) {
    m_check->RemoveFile = [this](const fs::path& path) {
        if (path == SetupPath()) {
            return false;
        }
        std::error_code error;
        fs::remove(path, error);
        return true;
    };
    // Signed: the signature is looked for at both addresses and the file is started.
    writeFile(SetupPath(), kSetup);
    m_served.Serve(std::string(kFromWebSite) + ".minisig", m_key.Sign(kSetup));
    m_check->DownloadAndUpdate();
    EXPECT_THAT(m_served.Requests, ElementsAre(std::string(kFromServer) + ".minisig",
                                               std::string(kFromWebSite) + ".minisig"));
    EXPECT_EQ(m_shell.Started, std::vector<std::string>{SetupPath().string()});

    // Not signed by the maker: refused without a download.
    UpdateCheck second({kWebSite, kServer, m_key.PublicKeyLine(), m_folder.Path() / "data",
                        m_folder.Path() / "tmp"},
                       m_settings, m_served, m_shell, m_view);
    second.RemoveFile = m_check->RemoveFile;
    writeFile(SetupPath(), "changed");
    m_served.Requests.clear();
    second.DownloadAndUpdate();
    EXPECT_EQ(m_shell.Started.size(), 1u);
    EXPECT_EQ(m_view.Caption, "Update Failed");
    EXPECT_THAT(m_served.Requests, ::testing::Not(::testing::Contains(kFromServer)));
}

TEST_F(UpdateCheckTest, AddressesFollowTheSettingsWithOnlyThePathsFixed) {
    EXPECT_EQ(m_check->VersionFileAddress(), kVersionFile);
    EXPECT_THAT(m_check->SetupAddresses(), ElementsAre(kFromServer, kFromWebSite));
    m_shell.CacheFolder = "C:\\Temporary Internet Files";
    EXPECT_EQ(m_check->LeftOverSetupFile()->string(),
              "C:\\Temporary Internet Files\\dorvanesetup.exe");
    m_shell.CacheFolder = "";
    EXPECT_FALSE(m_check->LeftOverSetupFile().has_value());
}

} // namespace
