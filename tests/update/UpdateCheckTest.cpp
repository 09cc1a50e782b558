// The version check and the setup download as the user follows them: texts, gauge, button
// swaps, the two addresses, the limits of every download, the signature check with the
// version it names, and the start of the setup.
#include "update/UpdateCheck.h"

#include "MemorySetupFiles.h"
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
// Has no slash at the end, while the web site has one; the expected addresses hold a single slash
// before the file name in both cases.
constexpr const char* kServer = "http://dl.test";
constexpr const char* kFromServer = "http://dl.test/dorvanesetup.exe";
constexpr const char* kFromWebSite = "http://web.test/dorvanesetup.exe";
constexpr const char* kVersionFile = "http://web.test/update.ini";
const std::string kSetup = "#!/bin/sh\necho new setup\n";

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Knows only the internet cache folder and answers every other id with an empty path. The folder
// can be changed while a check exists.
class CacheFolderShell : public IShell {
public:
    std::string CacheFolder;
    std::string shellFolderPath(int folderId) override {
        return folderId == kFolderInternetCache ? CacheFolder : std::string();
    }
};

// The trusted comment the maker's signing script writes.
std::string releaseComment(int version, const std::string& file = "dorvanesetup.exe") {
    // Tabs separate the fields, so version 7 gives "file:dorvanesetup.exe", a tab, then
    // "version:7". Another file name lets a test sign a comment that is well formed but names the
    // wrong file.
    return "timestamp:1700000000\tfile:" + file + "\tversion:" + std::to_string(version);
}

class UpdateCheckTest : public ::testing::Test {
protected:
    // The folders come first because writeFile() does not create them and would write nothing
    // without a word. The check is built last, when the settings file holds version 6.
    UpdateCheckTest() {
        fs::create_directories(m_folder.Path() / "data");
        fs::create_directories(m_folder.Path() / "tmp");
        fs::create_directories(m_folder.Path() / "cache");
        m_shell.CacheFolder = (m_folder.Path() / "cache").string();
        setLocalVersion("6");
        m_check = std::make_unique<UpdateCheck>(Locations(), m_settings, m_served, m_files, m_shell,
                                                m_view);
    }

    UpdateLocations Locations() const {
        // The key is the public half of m_key, so only what m_key signs can pass. BuiltInVersion
        // keeps its default here; the test of the version floor sets it.
        return {kWebSite, kServer, m_folder.Path() / "data", m_key.publicKeyLine()};
    }
    // A signature of the maker over the setup of this version.
    std::string Sign(const std::string& content, int version = 7) const {
        // The comment is part of what is signed, so a test that changes the version still gets a
        // valid signature, only for another version.
        return m_key.Sign(content, true, releaseComment(version));
    }

    void setLocalVersion(const std::string& version) {
        // Replaces the whole file. An empty argument leaves the key in place with no value, which
        // is not the same as a file without the key.
        writeFile(m_folder.Path() / "data" / "dorvane.ini", "[Program]\nVersion=" + version + "\n");
    }
    void serveVersion(const std::string& version) {
        m_served.serve(kVersionFile, "[Program]\nVersion=" + version + "\n");
    }
    void serveSetup(const std::string& address, const std::string& content,
                    const std::string& signature) {
        m_served.serve(address, content);
        m_served.serve(address + ".minisig", signature);
    }
    // The place of a local copy of the version file; tests expect none to be there after a check.
    fs::path copyPath() const { return m_folder.Path() / "data" / "update.ini"; }

    // Declared before the settings because their path is built from it. The check is declared last
    // and therefore destroyed first, while everything it refers to still exists.
    TemporaryFolder m_folder;
    MinisignTestKey m_key;
    IniFile m_settings{m_folder.Path() / "data" / "dorvane.ini"};
    ServedFiles m_served;
    MemorySetupFiles m_files;
    CacheFolderShell m_shell;
    RecordingUpdateView m_view;
    std::unique_ptr<UpdateCheck> m_check;
};

TEST_F(UpdateCheckTest, SameVersionSaysSoTwiceAndCloses) {
    serveVersion("6");
    m_check->runCheck();
    // With 6 on both sides no question is asked and nothing but the version file is requested. The
    // gauge reaches 100 before the message, and the dialog closes after it.
    EXPECT_THAT(m_view.Calls, ElementsAre("gauge 0", "status Connecting to server...", "gauge 20",
                                          "gauge 50", "status Checking for new version...",
                                          "status You got the latest version!", "gauge 100",
                                          "message You got the latest version!", "close"));
    EXPECT_EQ(m_served.requests, std::vector<std::string>{kVersionFile});
    EXPECT_FALSE(fs::exists(copyPath()));
}

TEST_F(UpdateCheckTest, VersionsAreReadAsDecimalOrHexadecimal) {
    // "0x10" is 16, so a remote "16" is equal and "17" is newer. An empty or unreadable local
    // version counts as 0: "0" is not offered, but "1" is. Spaces around a number do not matter.
    const struct {
        const char* Local;
        const char* Remote; // nullptr: the key is missing
        bool Offered;
    } cases[] = {
        // Only a newer version is offered: an older, missing or unreadable one is no update.
        {"6", "5", false},   {"6", "7", true},      {"6", nullptr, false}, {"6", "six", false},
        {"6", "0x6", false}, {"0x10", "16", false}, {"", "0", false},      {"abc", "0", false},
        {"6", " 6 ", false}, {"6", "0x7", true},    {"0x10", "17", true},  {"", "1", true},
    };
    for (const auto& c : cases) {
        setLocalVersion(c.Local);
        if (c.Remote) {
            serveVersion(c.Remote);
        } else {
            // The file itself still arrives, so this case tests a missing key and not a failed
            // download.
            m_served.serve(kVersionFile, "[Program]\nName=Dorvane\n");
        }
        m_view.Calls.clear();
        // Refusing the offer ends the check before any setup file is created, which the last
        // expectation of the test relies on.
        m_view.Answer = false;
        m_check->runCheck();
        // The status is emptied before the question, hence the line "status " with nothing after
        // it.
        const std::vector<std::string> offered{
            "status ", "gauge 100",
            "question There is a new version available!\r\rDo you want to update now?", "close"};
        // Both outcomes record more than four calls, so stepping back four is within range.
        // Without an offer the four are status, gauge, message and close, which puts the message
        // at index 2.
        const std::vector<std::string> tail(m_view.Calls.end() - 4, m_view.Calls.end());
        if (c.Offered) {
            EXPECT_EQ(tail, offered) << c.Local << " / " << (c.Remote ? c.Remote : "none");
        } else {
            EXPECT_EQ(tail.back(), "close");
            EXPECT_EQ(tail[2], "message You got the latest version!")
                << c.Local << " / " << (c.Remote ? c.Remote : "none");
        }
        EXPECT_FALSE(fs::exists(copyPath()));
    }
    EXPECT_TRUE(m_files.Files.empty());
}

TEST_F(UpdateCheckTest, NoServerLeavesTheDialogOpenWithGaugeZero) {
    // Nothing is served, so the request for the version file fails. The old copy must go even
    // then, and the dialog stays open with no "close" recorded.
    writeFile(copyPath(), "[Program]\nVersion=6\n"); // a copy left over from a crash
    m_check->runCheck();
    EXPECT_THAT(m_view.Calls, ElementsAre("gauge 0", "status Connecting to server...", "gauge 20",
                                          "status Failed to connect, check connection", "gauge 0"));
    EXPECT_FALSE(fs::exists(copyPath()));
}

TEST_F(UpdateCheckTest, FirstAddressRefusesSecondServesAndTheSetupStarts) {
    serveVersion("7");
    serveSetup(kFromWebSite, kSetup, Sign(kSetup));
    // A setup left in the browser cache by an earlier download; the check must remove it.
    writeFile(m_folder.Path() / "cache" / "dorvanesetup.exe", "old");
    m_check->runCheck();

    // The server has no setup, so its signature is never asked for. The web site's signature is
    // requested after its setup has arrived.
    EXPECT_THAT(m_served.requests, ElementsAre(kVersionFile, kFromServer, kFromWebSite,
                                               std::string(kFromWebSite) + ".minisig"));
    EXPECT_EQ(m_files.startedBytes(), std::vector<std::string>{kSetup});
    EXPECT_TRUE(m_check->setupStarted());
    // The first address's file is gone; the started one stays for the setup.
    EXPECT_EQ(m_files.Files.size(), 2u);
    // Two files were created, one for each address, and only the started one may remain.
    EXPECT_TRUE(m_files.allDiscardedButStarted());
    EXPECT_FALSE(fs::exists(m_folder.Path() / "cache" / "dorvanesetup.exe"));
    EXPECT_FALSE(fs::exists(copyPath()));
    EXPECT_EQ(m_view.Caption, "Update in progress...");
    // The dialog is closed before the program ends, and both come after the download is complete.
    EXPECT_THAT(std::vector<std::string>(m_view.Calls.end() - 4, m_view.Calls.end()),
                ElementsAre("status Downloading...", "status Download complete...", "close",
                            "end program"));
}

TEST_F(UpdateCheckTest, DownloadShowsEveryStepAndTheGaugeWalksUp) {
    // 16 bytes in pieces of 4 give four steps of 25 percent. The first "gauge 0" comes from the
    // notification that data begins, when no byte has arrived yet.
    serveSetup(kFromServer, std::string(16, 'x'), Sign(std::string(16, 'x')));
    m_check->downloadAndUpdate(7);
    // Fetching the signature leaves no line in the dialog. Called directly, downloadAndUpdate()
    // starts the setup but records neither "close" nor "end program"; those two appear when
    // runCheck() leads the update.
    EXPECT_THAT(m_view.Calls,
                ElementsAre("cancel shown", "caption Update in progress...",
                            "status Looking for resource...", "status Connecting to resource...",
                            "gauge 0", "status The download has begun...", "gauge 25",
                            "status Downloading...", "gauge 50", "status Downloading...",
                            "gauge 75", "status Downloading...", "gauge 100",
                            "status Downloading...", "status Download complete..."));
    EXPECT_EQ(m_files.startedBytes().size(), 1u);
}

TEST_F(UpdateCheckTest, AnUnknownSizeShowsZero) {
    m_served.AnnounceSize = false;
    serveSetup(kFromServer, kSetup, Sign(kSetup));
    m_check->downloadAndUpdate(7);
    // The announced maximum is 0, so no percentage can be worked out, and the gauge stays at 0 to
    // the end although the download succeeds.
    EXPECT_THAT(m_view.Gauges, ::testing::Each(0));
    EXPECT_EQ(m_files.startedBytes().size(), 1u);
}

TEST_F(UpdateCheckTest, CancelAbortsBothAddressesThenTheNextCheckDownloads) {
    serveVersion("7");
    serveSetup(kFromServer, kSetup, Sign(kSetup));
    serveSetup(kFromWebSite, kSetup, Sign(kSetup));
    m_served.BeforePiece = [this](const std::string& address, int piece) {
        // Piece 1 is the second one, so 4 of the setup's 25 bytes have been taken when the cancel
        // comes. The address test keeps the pieces of the version file from triggering it.
        if (address == kFromServer && piece == 1) {
            m_check->requestCancel();
        }
    };
    m_check->runCheck();
    EXPECT_TRUE(m_check->cancelRequested());
    // The dialog stays open after this cancel and shows the result, with the button changed back
    // from cancel to close.
    EXPECT_EQ(m_view.Caption, "Update Canceled");
    EXPECT_EQ(m_view.Status, "The update has been canceled.");
    EXPECT_FALSE(m_view.CancelShown);
    EXPECT_TRUE(m_files.startedBytes().empty());
    EXPECT_TRUE(m_files.allDiscardedButStarted());
    // The second address is aborted at its first notification.
    EXPECT_THAT(m_served.requests, ElementsAre(kVersionFile, kFromServer, kFromWebSite));
    EXPECT_EQ(m_view.Calls.back(), "status The update has been canceled.");

    // Without this the hook would cancel the second run as well. That run must also clear the
    // earlier request by itself, because nothing else resets it.
    m_served.BeforePiece = nullptr;
    m_check->runCheck();
    EXPECT_FALSE(m_check->cancelRequested());
    EXPECT_EQ(m_files.startedBytes().size(), 1u);
    EXPECT_EQ(m_view.Calls.back(), "end program");
}

TEST_F(UpdateCheckTest, NothingUnverifiedIsStartedAndARefusalIsNoOutage) {
    MinisignTestKey other;
    // A refused signature and an outage have different texts: the first means that everything
    // arrived but did not verify, the second that something could not be fetched.
    const std::string refused = UpdateCheck::kSignatureRefused;
    const std::string outage = "Please try again later!";
    // Each row breaks one thing only. The row with another key, for example, has the right
    // content, file name and version. An empty signature file arrives as a complete download of 0
    // bytes, so it is refused, while one that is not served is an outage.
    const struct {
        const char* Name;
        std::string Content;
        std::optional<std::string> Signature; // nullopt: no signature file served
        std::string Status;
    } cases[] = {
        {"tampered setup", kSetup + "rm -rf ~\n", Sign(kSetup), refused},
        {"missing signature", kSetup, std::nullopt, outage},
        {"another key", kSetup, other.Sign(kSetup, true, releaseComment(7)), refused},
        {"truncated signature", kSetup, Sign(kSetup).substr(0, 90), refused},
        {"empty signature", kSetup, "", refused},
    };
    for (const auto& c : cases) {
        // Assigning keeps the objects that m_check refers to and clears their contents, so each
        // row starts with no served texts and no files.
        m_served = ServedFiles();
        m_files = MemorySetupFiles();
        m_served.serve(kFromServer, c.Content);
        if (c.Signature) {
            m_served.serve(std::string(kFromServer) + ".minisig", *c.Signature);
        }
        m_check->downloadAndUpdate(7);
        EXPECT_TRUE(m_files.startedBytes().empty()) << c.Name;
        EXPECT_FALSE(m_check->setupStarted()) << c.Name;
        EXPECT_TRUE(m_files.allDiscardedButStarted()) << c.Name;
        EXPECT_EQ(m_view.Caption, "Update Failed") << c.Name;
        EXPECT_EQ(m_view.Status, c.Status) << c.Name;
        EXPECT_EQ(m_view.Gauge, 0) << c.Name;
        EXPECT_FALSE(m_view.CancelShown) << c.Name;
    }
}

// A validly signed setup is started only as the version the version file announced, when
// that is newer than the program, under its own file name.
TEST_F(UpdateCheckTest, TheSignatureMustNameTheAnnouncedNewerVersion) {
    // The local version is 6. A setup starts when its comment names the expected file and exactly
    // the announced version, and that version is above 6. In the row that announces 6 the comment
    // matches, yet 6 is not newer than 6.
    const struct {
        const char* Name;
        int Announced;
        std::string Comment;
        bool Started;
    } cases[] = {
        {"the announced version", 7, releaseComment(7), true},
        {"written in hexadecimal", 7, "file:dorvanesetup.exe\tversion:0x7", true},
        {"an old signed setup served as new", 7, releaseComment(6), false},
        {"a later version than announced", 7, releaseComment(8), false},
        {"another file", 7, releaseComment(7, "uninstall.exe"), false},
        {"no version", 7, "timestamp:1700000000\tfile:dorvanesetup.exe\thashed", false},
        {"no file", 7, "timestamp:1700000000\tversion:7", false},
        {"the version twice", 7, releaseComment(7) + "\tversion:6", false},
        {"announced but not newer", 6, releaseComment(6), false},
        {"announced older", 5, releaseComment(5), false},
        {"a free-form comment", 7, "dorvane setup version 7, dorvanesetup.exe", false},
    };
    for (const auto& c : cases) {
        m_served = ServedFiles();
        m_files = MemorySetupFiles();
        // The signature is valid in every row, so the comment and the announced number alone
        // decide.
        serveSetup(kFromServer, kSetup, m_key.Sign(kSetup, true, c.Comment));
        // A new check for each row, so that a setup started in one row cannot count in the next.
        UpdateCheck check(Locations(), m_settings, m_served, m_files, m_shell, m_view);
        check.downloadAndUpdate(c.Announced);
        EXPECT_EQ(check.setupStarted(), c.Started) << c.Name;
        EXPECT_EQ(m_files.startedBytes().size(), c.Started ? 1u : 0u) << c.Name;
        if (!c.Started) {
            // The web site has nothing to serve here, yet the status stays the refusal and does
            // not turn into the outage text.
            EXPECT_EQ(m_view.Status, UpdateCheck::kSignatureRefused) << c.Name;
        }
    }
}

// The settings file's number can lag behind the program (a start-up write that failed, an
// old file): the floor is the larger of the two, so an older signed setup never passes as new.
TEST_F(UpdateCheckTest, TheProgramsOwnVersionIsTheFloorWhateverTheFileSays) {
    // With file 3 and program 6 the floor is 6: announcing 4 is newer than the file but is not
    // offered, and 7 is. With file 8 and program 6 the floor is 8, so 7 is not offered and 9 is.
    const struct {
        const char* FileVersion;
        int BuiltIn;
        int Announced;
        bool Offered;
    } cases[] = {
        {"3", 6, 4, false}, {"3", 6, 6, false}, {"", 6, 5, false}, {"abc", 6, 6, false},
        {"3", 6, 7, true},  {"8", 6, 7, false}, {"8", 6, 9, true}, {"0x3", 6, 0x6, false},
    };
    for (const auto& c : cases) {
        setLocalVersion(c.FileVersion);
        m_served = ServedFiles();
        m_files = MemorySetupFiles();
        serveVersion(std::to_string(c.Announced));
        // The setup is signed for the announced version, so the floor is the one reason left to
        // turn it down.
        serveSetup(kFromServer, kSetup, Sign(kSetup, c.Announced));
        UpdateLocations locations = Locations();
        locations.BuiltInVersion = c.BuiltIn;
        UpdateCheck check(locations, m_settings, m_served, m_files, m_shell, m_view);
        m_view.Calls.clear();
        m_view.Answer = true;
        check.runCheck();
        const std::string what = std::string("file ") + c.FileVersion + ", program " +
                                 std::to_string(c.BuiltIn) + ", announced " +
                                 std::to_string(c.Announced);
        EXPECT_EQ(check.setupStarted(), c.Offered) << what;
        EXPECT_EQ(m_files.startedBytes().size(), c.Offered ? 1u : 0u) << what;
        if (!c.Offered) {
            EXPECT_THAT(m_view.Calls, ::testing::Contains("message You got the latest version!"))
                << what;
        }
        // The direct download path checks the same floor: a signed version-4 setup is not
        // started by a version-6 program even when asked for it.
        m_files = MemorySetupFiles();
        // This skips the question and the comparison made in runCheck(), so the floor has to hold
        // in the download path by itself.
        UpdateCheck direct(locations, m_settings, m_served, m_files, m_shell, m_view);
        direct.downloadAndUpdate(c.Announced);
        EXPECT_EQ(direct.setupStarted(), c.Offered) << what;
    }
}

TEST_F(UpdateCheckTest, ASetupThatFailsToStartLeavesTheProgramRunning) {
    serveVersion("7");
    serveSetup(kFromServer, kSetup, Sign(kSetup));
    // The setup arrives and verifies, and only the last step fails. Ending the program then would
    // leave the user with neither the old program nor a running setup.
    m_files.StartFails = true;
    m_check->runCheck();
    EXPECT_FALSE(m_check->setupStarted());
    EXPECT_EQ(m_view.Caption, "Update Failed");
    EXPECT_EQ(m_view.Status, UpdateCheck::kStartFailed);
    EXPECT_FALSE(m_view.CancelShown);
    EXPECT_THAT(m_view.Calls, ::testing::Not(::testing::Contains("end program")));
    EXPECT_THAT(m_view.Calls, ::testing::Not(::testing::Contains("close")));
    EXPECT_TRUE(m_files.allDiscardedButStarted());
}

TEST_F(UpdateCheckTest, ASetupThatCannotBeSavedIsSaidSo) {
    for (const bool createFails : {true, false}) {
        m_served = ServedFiles();
        m_files = MemorySetupFiles();
        m_files.CreateFails = createFails;
        // The two rounds fail at different points: first no file can be created, then the file
        // exists but takes no bytes.
        m_files.WriteFails = !createFails;
        serveSetup(kFromServer, kSetup, Sign(kSetup));
        serveSetup(kFromWebSite, kSetup, Sign(kSetup));
        m_check->downloadAndUpdate(7);
        EXPECT_EQ(m_view.Caption, "Update Failed") << createFails;
        EXPECT_EQ(m_view.Status, UpdateCheck::kCannotSave) << createFails;
        // No request without a file to write to; a full disk is no better for the second
        // address.
        EXPECT_EQ(m_served.requests.size(), createFails ? 0u : 1u) << createFails;
        EXPECT_FALSE(m_check->setupStarted());
    }
}

// Every attempt writes a new file: a partial download of the first address is not carried
// into the second, and only the file that was verified is started.
TEST_F(UpdateCheckTest, EveryAttemptWritesANewFile) {
    serveSetup(kFromWebSite, kSetup, Sign(kSetup));
    // A downloader whose first address breaks off half-way.
    struct BreakingDownloader : IDownloader {
        // Requests for the first setup address are answered here and do not reach the inner
        // downloader; all others pass through, signatures included.
        ServedFiles& Inner;
        explicit BreakingDownloader(ServedFiles& inner) : Inner(inner) {}
        DownloadResult download(const std::string& address, const DownloadLimits& limits,
                                IDownloadReceiver& receiver) override {
            if (address == kFromServer) {
                // The 19 bytes are the whole length of the text. They reach the first file before
                // the failure, so a shared file would begin with them.
                receiver.onData("#!/bin/sh\necho half", 19);
                return DownloadResult::Failed;
            }
            return Inner.download(address, limits, receiver);
        }
    } breaking(m_served);
    UpdateCheck check(Locations(), m_settings, breaking, m_files, m_shell, m_view);
    check.downloadAndUpdate(7);
    // Stops the test if a file is missing, since the next lines index both.
    ASSERT_EQ(m_files.Files.size(), 2u);
    EXPECT_TRUE(m_files.Files[0]->Discarded);
    // Each attempt has a folder of its own, so the two files cannot meet.
    EXPECT_NE(m_files.Files[0]->Path.parent_path(), m_files.Files[1]->Path.parent_path());
    EXPECT_EQ(m_files.startedBytes(), std::vector<std::string>{kSetup});
}

TEST_F(UpdateCheckTest, CancelDuringTheVersionFileClosesTheDialog) {
    m_served.serve(kVersionFile, "[Program]\nVersion=7\n" + std::string(400, ';'));
    m_served.BeforePiece = [this](const std::string&, int piece) {
        // Index 3 is the fourth piece. It is counted as delivered before the receiver refuses it,
        // which gives 4 pieces of 4 bytes, 16 of the 420 served.
        if (piece == 3) {
            m_check->requestCancel();
        }
    };
    m_check->runCheck();
    // A cancel at this stage closes the dialog at once, with no status text, unlike a cancel
    // during the setup download.
    EXPECT_THAT(m_view.Calls,
                ElementsAre("gauge 0", "status Connecting to server...", "gauge 20", "close"));
    // Stopped at the piece the cancel came before, not after the whole file.
    EXPECT_EQ(m_served.Delivered, 4 * 4);
    EXPECT_TRUE(m_files.Files.empty());
}

// Each of the three downloads is held to its limit, whatever the downloader does: an
// announced length over it stops before the first byte, bytes over it stop at once, and so
// does the deadline. Each ends as an outage, not as a refused signature, also when the
// downloader goes on sending after it was told to stop.
TEST_F(UpdateCheckTest, EveryDownloadIsBoundedInSizeAndTime) {
    enum class Fault { AnnouncedTooLarge, SentTooMuch, TooSlow };
    enum class Phase { VersionFile, Setup, Signature };
    // Every stage is paired with every kind of fault, nine rows, and the loop below runs them with
    // a downloader that obeys stop and with one that does not.
    const struct {
        const char* Name;
        Phase Stage;
        Fault Kind;
    } cases[] = {
        {"version file announced too large", Phase::VersionFile, Fault::AnnouncedTooLarge},
        {"endless version file", Phase::VersionFile, Fault::SentTooMuch},
        {"slow version file", Phase::VersionFile, Fault::TooSlow},
        {"setup announced too large", Phase::Setup, Fault::AnnouncedTooLarge},
        {"endless setup", Phase::Setup, Fault::SentTooMuch},
        {"slow setup", Phase::Setup, Fault::TooSlow},
        {"signature announced too large", Phase::Signature, Fault::AnnouncedTooLarge},
        {"endless signature", Phase::Signature, Fault::SentTooMuch},
        {"slow signature", Phase::Signature, Fault::TooSlow},
    };
    const std::string versionFile = "[Program]\nVersion=7\n";
    const std::string signature = Sign(kSetup);
    for (const bool ignoresStop : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(ignoresStop ? "the downloader ignores stop" : "the downloader stops");
            m_served = ServedFiles();
            m_served.IgnoresStop = ignoresStop;
            m_files = MemorySetupFiles();
            // The third pair belongs to the setup, 2000 bytes and 60 s; the version file and the
            // signature have 1000 bytes and 30 s each.
            m_check->Limits = UpdateLimits{{1000, std::chrono::seconds(30)},
                                           {1000, std::chrono::seconds(30)},
                                           {2000, std::chrono::seconds(60)}};
            m_served.PieceSize = 100;
            // Time stands still unless the hook below moves it, so the deadlines are tested
            // without waiting.
            auto now = std::chrono::steady_clock::time_point{};
            m_check->Now = [&now] { return now; };

            // Slow: 5 pieces, 20 s each. Too much: 100 000 bytes, sent until the check stops them.
            const std::string faulty =
                c.Kind == Fault::TooSlow ? std::string(500, ';') : std::string(100'000, 'x');
            // The faulty bytes follow a valid beginning, so a check that used what had arrived
            // before the stop would still find version 7.
            m_served.serve(kVersionFile,
                           c.Stage == Phase::VersionFile ? versionFile + faulty : versionFile);
            for (const char* address : {kFromServer, kFromWebSite}) {
                m_served.serve(address, c.Stage == Phase::Setup ? kSetup + faulty : kSetup);
                m_served.serve(address + std::string(".minisig"),
                               c.Stage == Phase::Signature ? signature + faulty : signature);
            }
            // In the other rows the size is announced as 0, so an oversized file can be noticed
            // only by counting its bytes.
            m_served.AnnounceSize = c.Kind == Fault::AnnouncedTooLarge;
            if (c.Kind == Fault::TooSlow) {
                m_served.BeforePiece = [&now, &c](const std::string& address, int) {
                    // Only the file under test costs time; the downloads before it finish with the
                    // clock unmoved.
                    const bool faultyFile =
                        (c.Stage == Phase::VersionFile && address.ends_with("update.ini")) ||
                        (c.Stage == Phase::Setup && address.ends_with(".exe")) ||
                        (c.Stage == Phase::Signature && address.ends_with(".minisig"));
                    if (faultyFile) {
                        now += std::chrono::seconds(20);
                    }
                };
            }
            m_check->runCheck();

            EXPECT_FALSE(m_check->setupStarted()) << c.Name;
            EXPECT_EQ(m_view.Status, c.Stage == Phase::VersionFile
                                         ? "Failed to connect, check connection"
                                         : "Please try again later!")
                << c.Name;
            // The bytes that arrive properly before the faulty file: none for the version file, 20
            // for the setup, and 20 + 25 = 45 for the signature.
            const auto before = static_cast<std::int64_t>(c.Stage == Phase::VersionFile ? 0
                                                          : c.Stage == Phase::Setup
                                                              ? versionFile.size()
                                                              : versionFile.size() + kSetup.size());
            const std::int64_t limit = c.Stage == Phase::Setup ? 2000 : 1000;
            // Both setup addresses are tried; the signature and the version file come once.
            const int tries = c.Stage == Phase::Setup ? 2 : 1;
            if (ignoresStop) {
                // Nothing to count: the broken downloader sent everything.
            } else if (c.Kind == Fault::AnnouncedTooLarge) {
                // The announcement comes before the first piece, so not one byte of the faulty
                // file may be handed over.
                EXPECT_EQ(m_served.Delivered, before) << c.Name;
            } else if (c.Kind == Fault::SentTooMuch) {
                // The piece that crosses the limit is counted before it is refused, hence one
                // extra piece of 100. For the setup that is 20 + 2 * (2000 + 100) = 4220 bytes at
                // most.
                EXPECT_LE(m_served.Delivered, before + tries * (limit + 100)) << c.Name;
            } else {
                // 30 s is passed at the second piece of 100 bytes, 60 s (the setup) at the fourth.
                EXPECT_LE(m_served.Delivered,
                          before + tries * (c.Stage == Phase::Setup ? 400 : 200))
                    << c.Name;
            }
            EXPECT_TRUE(m_files.allDiscardedButStarted()) << c.Name;
        }
    // The downloader is told the limits too, so that it can stop a silent server.
    ASSERT_GE(m_served.Limits.size(), 3u);
    EXPECT_EQ(m_served.Limits[0].MaxBytes, 1000);
    EXPECT_EQ(m_served.Limits[1].MaxBytes, 2000);
    EXPECT_EQ(m_served.Limits[1].Deadline, std::chrono::seconds(60));
}

TEST_F(UpdateCheckTest, ADataFolderThatCannotBeWrittenDoesNotMatter) {
    // The version file is read where it arrives; nothing is written for it.
    const fs::path blocked = m_folder.Path() / "not-a-folder";
    writeFile(blocked, "a file where the data folder should be");
    // Only the check's data folder is blocked; the settings still come from the real one and give
    // version 6.
    UpdateCheck check({kWebSite, kServer, blocked, m_key.publicKeyLine()}, m_settings, m_served,
                      m_files, m_shell, m_view);
    serveVersion("6");
    check.runCheck();
    EXPECT_EQ(m_view.Status, "You got the latest version!");
    EXPECT_EQ(m_view.Calls.back(), "close");
}

TEST_F(UpdateCheckTest, NoSetupAtEitherAddressFails) {
    m_check->downloadAndUpdate(7);
    EXPECT_EQ(m_view.Caption, "Update Failed");
    EXPECT_EQ(m_view.Status, "Please try again later!");
    // With no setup at either address, no signature is requested.
    EXPECT_THAT(m_served.requests, ElementsAre(kFromServer, kFromWebSite));
}

TEST_F(UpdateCheckTest, AddressesFollowTheSettingsWithOnlyThePathsFixed) {
    EXPECT_EQ(m_check->versionFileAddress(), kVersionFile);
    EXPECT_THAT(m_check->SetupAddresses(), ElementsAre(kFromServer, kFromWebSite));
    // The same check sees the new folder, so the path is worked out at each call and not kept from
    // construction.
    m_shell.CacheFolder = "C:\\Temporary Internet Files";
    EXPECT_EQ(m_check->leftOverSetupFile()->string(),
              "C:\\Temporary Internet Files\\dorvanesetup.exe");
    m_shell.CacheFolder = "";
    // An empty cache folder gives no path at all, not a bare file name that could point somewhere
    // else.
    EXPECT_FALSE(m_check->leftOverSetupFile().has_value());
}

} // namespace
