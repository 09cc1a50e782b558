// The update dialog's real controls over the real downloads from a web server on this
// machine. The dialog runs its own loop on the test's thread, as it does when the main
// window opens it; a second thread plays the user: reads the controls and clicks.
#include "Win32WindowReading.h"

#include "LocalHttpServer.h"
#include "common/IniFile.h"
#include "gui-win32/Win32UpdateDialog.h"
#include "gui-win32/Win32UpdateResources.h"
#include "platform/win32/Win32Downloader.h"
#include "support/FakeShell.h"
#include "support/RecordingUserOutput.h"
#include "update/MemorySetupFiles.h"
#include "update/MinisignTestKey.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <fstream>
#include <random>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr const char* kMirror = "/mirror/dorvanesetup.exe";
constexpr const char* kFromWebSite = "/dorvanesetup.exe";

std::string releaseComment(int version) {
    return "timestamp:1700000000\tfile:dorvanesetup.exe\tversion:" + std::to_string(version);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

struct UpdateDialogFixture : testing::Test {
    UpdateDialogFixture()
        : Folder(std::filesystem::temp_directory_path() /
                 ("dorvane-win32-update-" + std::to_string(std::random_device{}()))),
          Settings((std::filesystem::create_directories(Folder),
                    std::ofstream(Folder / "dorvane.ini") << "[Program]\nVersion=6\n",
                    Folder / "dorvane.ini")) {}
    ~UpdateDialogFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    void open(const std::string& webSite, const std::string& downloadServer) {
        Dialog = std::make_unique<Win32UpdateDialog>(
            UpdateLocations{webSite, downloadServer, Folder, Key.publicKeyLine()}, Settings,
            Downloader, Setups, Shell, Messages);
        Dialog->Confirm = [this](const std::string& question) {
            Questions.push_back(question);
            return AnswerYes;
        };
        Dialog->ExitProgram = [this] { ++ProgramEnds; };
    }
    void open() { open(Server.Address("/"), Server.Address("/mirror/")); }

    // Shows the dialog until it closes while the user acts; the user closes it at the end
    // if it is still open, so that no test can hang on it.
    void run(const std::function<void()>& user) {
        std::atomic<bool> done = false;
        std::thread person([this, &user, &done] {
            waitUntil([this] { return isShowing(); }, 10s);
            user();
            if (!waitUntil([this] { return !isShowing(); }, 20s)) {
                ADD_FAILURE() << "the dialog stayed open";
                while (isShowing()) {
                    click(IDC_UPDATE_BUTTON2);
                    click(IDC_UPDATE_BUTTON1);
                    std::this_thread::sleep_for(100ms);
                }
            }
            done = true;
        });
        Dialog->showModal(nullptr);
        // The user's reads are messages to this thread: one sent just as the dialog's own
        // loop ended would wait for ever on a join that dispatches nothing.
        EXPECT_TRUE(PumpUntil([&done] { return done.load(); }, 60s));
        person.join();
    }
    void run() {
        run([] {});
    }

    void serveVersion(int version) {
        Server.serve("/update.ini",
                     {200, "[Program]\r\nVersion=" + std::to_string(version) + "\r\n"});
    }
    void serveSetup(const std::string& path, const std::string& setup,
                    std::chrono::milliseconds pieceDelay = 0ms) {
        Server.serve(path, {200, setup, true, -1, 8 * 1024, pieceDelay});
        Server.serve(path + ".minisig", {200, Key.Sign(setup, true, releaseComment(7))});
    }

    // Read from the user's thread: the messages go to the dialog's thread.
    bool isShowing() const { return IsWindowVisible(Dialog->window()) != FALSE; }
    HWND control(int id) const { return GetDlgItem(Dialog->window(), id); }
    std::string caption() const { return WindowText(Dialog->window()); }
    std::string status() const { return WindowText(control(IDC_UPDATE_LABEL1)); }
    int gauge() const {
        return static_cast<int>(SendMessageA(control(IDC_UPDATE_GAUGE1), PBM_GETPOS, 0, 0));
    }
    bool cancelShown() const {
        return IsWindowVisible(control(IDC_UPDATE_BUTTON2)) &&
               !IsWindowVisible(control(IDC_UPDATE_BUTTON1));
    }
    void click(int id) const { SendMessageA(control(id), BM_CLICK, 0, 0); }

    std::filesystem::path Folder;
    IniFile Settings;
    LocalHttpServer Server;
    MinisignTestKey Key;
    Win32Downloader Downloader;
    MemorySetupFiles Setups;
    FakeShell Shell;
    RecordingMessageBox Messages;
    std::unique_ptr<Win32UpdateDialog> Dialog;
    std::vector<std::string> Questions;
    bool AnswerYes = false;
    int ProgramEnds = 0;
};

} // namespace

TEST_F(UpdateDialogFixture, TheSameVersionIsReportedAndTheDialogClosesItsLayoutKept) {
    serveVersion(6);
    open();
    run();

    EXPECT_EQ(Messages.Messages(), std::vector<std::string>{"You got the latest version!"});
    EXPECT_EQ(status(), "You got the latest version!");
    EXPECT_EQ(gauge(), 100);
    EXPECT_TRUE(Questions.empty());
    EXPECT_FALSE(std::filesystem::exists(Folder / "update.ini"));
    RECT client;
    GetClientRect(Dialog->window(), &client);
    EXPECT_EQ(client.right, 313);
    EXPECT_EQ(client.bottom, 52);
    const RECT button = placeInParent(control(IDC_UPDATE_BUTTON1));
    EXPECT_EQ(button.left, 236);
    EXPECT_EQ(button.top, 25);
    EXPECT_EQ(WindowText(control(IDC_UPDATE_BUTTON1)), "Close");
    EXPECT_EQ(WindowText(control(IDC_UPDATE_BUTTON2)), "Cancel");
}

TEST_F(UpdateDialogFixture, ADeclinedOfferClosesTheDialogWithoutADownload) {
    serveVersion(7);
    open();
    run();

    EXPECT_EQ(Questions, std::vector<std::string>{
                             "There is a new version available!\r\rDo you want to update now?"});
    EXPECT_EQ(caption(), Win32UpdateDialog::kCaption);
    EXPECT_EQ(Server.requests(kMirror) + Server.requests(kFromWebSite), 0);
    EXPECT_TRUE(Messages.Messages().empty());
}

TEST_F(UpdateDialogFixture, TheDownloadMovesTheGaugeThenTheSignedSetupStartsAndTheProgramEnds) {
    serveVersion(7);
    const std::string setup = patternBody(256 * 1024);
    serveSetup(kMirror, setup, 25ms);
    AnswerYes = true;
    open();
    std::vector<int> gauges;
    std::atomic<bool> sawDownloadControls = false;
    run([&] {
        waitUntil([&] { return caption() == "Update in progress..."; }, 10s);
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (isShowing() && std::chrono::steady_clock::now() < end) {
            gauges.push_back(gauge());
            if (cancelShown() && status() == "Downloading...") {
                sawDownloadControls = true;
            }
            std::this_thread::sleep_for(15ms);
        }
    });

    EXPECT_EQ(Setups.startedBytes(), std::vector<std::string>{setup});
    EXPECT_EQ(ProgramEnds, 1);
    EXPECT_TRUE(sawDownloadControls);
    bool between = false;
    for (std::size_t i = 0; i < gauges.size(); ++i) {
        between = between || (gauges[i] > 0 && gauges[i] < 100);
    }
    EXPECT_TRUE(between) << gauges.size() << " samples";
    EXPECT_EQ(Server.requests(kFromWebSite), 0);
}

TEST_F(UpdateDialogFixture, CancelStopsTheDownloadAndCloseThenClosesTheDialog) {
    serveVersion(7);
    const std::string setup = patternBody(2 * 1024 * 1024);
    serveSetup(kMirror, setup, 40ms);
    serveSetup(kFromWebSite, setup);
    AnswerYes = true;
    open();
    std::string endStatus;
    bool closeShown = false;
    run([&] {
        waitUntil([&] { return gauge() > 0 && caption() == "Update in progress..."; }, 10s);
        click(IDC_UPDATE_BUTTON2);
        waitUntil([&] { return caption() == "Update Canceled"; }, 10s);
        endStatus = status();
        closeShown = !cancelShown() && IsWindowVisible(control(IDC_UPDATE_BUTTON1));
        click(IDC_UPDATE_BUTTON1);
    });

    EXPECT_EQ(endStatus, "The update has been canceled.");
    EXPECT_TRUE(closeShown);
    EXPECT_TRUE(Setups.startedBytes().empty());
    EXPECT_TRUE(Setups.allDiscardedButStarted());
    EXPECT_LT(Server.bytesSent(kMirror), static_cast<std::int64_t>(setup.size()));
    EXPECT_EQ(Server.requests(kFromWebSite), 0);
    EXPECT_EQ(ProgramEnds, 0);
}

TEST_F(UpdateDialogFixture, ASetupWithoutAValidSignatureIsNeverStarted) {
    const std::string setup = patternBody(64 * 1024);
    const struct {
        const char* Name;
        std::optional<std::string> Signature; // none: no signature file at all
        const char* Status;
    } cases[] = {
        {"tampered", Key.Sign(setup + "x", true, releaseComment(7)),
         UpdateCheck::kSignatureRefused},
        {"signed by another key", MinisignTestKey().Sign(setup, true, releaseComment(7)),
         UpdateCheck::kSignatureRefused},
        {"unsigned", std::nullopt, "Please try again later!"},
    };
    for (const auto& c : cases) {
        LocalHttpServer server;
        server.serve("/update.ini", {200, "[Program]\nVersion=7\n"});
        server.serve(kFromWebSite, {200, setup});
        if (c.Signature) {
            server.serve(std::string(kFromWebSite) + ".minisig", {200, *c.Signature});
        }
        AnswerYes = true;
        open(server.Address("/"), server.Address("/mirror/"));
        std::string endCaption;
        std::string endStatus;
        run([&] {
            waitUntil([&] { return caption() == "Update Failed"; }, 10s);
            endCaption = caption();
            endStatus = status();
            click(IDC_UPDATE_BUTTON1);
        });
        EXPECT_EQ(endCaption, "Update Failed") << c.Name;
        EXPECT_EQ(endStatus, c.Status) << c.Name;
        EXPECT_TRUE(Setups.startedBytes().empty()) << c.Name;
        EXPECT_TRUE(Setups.allDiscardedButStarted()) << c.Name;
        EXPECT_EQ(ProgramEnds, 0) << c.Name;
    }
}

TEST_F(UpdateDialogFixture, NoServerLeavesTheDialogOpenWithTheConnectionFailure) {
    const std::string nowhere = LocalHttpServer::unusedAddress("/");
    open(nowhere, nowhere);
    bool stayedOpen = false;
    int endGauge = -1;
    run([&] {
        waitUntil([&] { return status() == "Failed to connect, check connection"; }, 10s);
        std::this_thread::sleep_for(100ms);
        stayedOpen = isShowing();
        endGauge = gauge();
        click(IDC_UPDATE_BUTTON1);
    });

    EXPECT_EQ(status(), "Failed to connect, check connection");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(endGauge, 0);
    EXPECT_TRUE(Messages.Messages().empty());
}

TEST_F(UpdateDialogFixture, CloseDuringTheVersionCheckStopsItAndClosesTheDialog) {
    // About 3 s for the whole version file.
    Server.serve("/update.ini",
                 {200, "[Program]\nVersion=7\n" + std::string(60 * 100, ';'), true, -1, 100, 50ms});
    open();
    std::chrono::steady_clock::duration closing{};
    run([&] {
        waitUntil([&] { return status() == "Connecting to server..."; }, 10s);
        std::this_thread::sleep_for(200ms);
        const auto start = std::chrono::steady_clock::now();
        click(IDC_UPDATE_BUTTON1);
        waitUntil([&] { return !isShowing(); }, 10s);
        closing = std::chrono::steady_clock::now() - start;
    });

    EXPECT_LT(closing, 1500ms);
    EXPECT_TRUE(Questions.empty());
    EXPECT_TRUE(Messages.Messages().empty());
}
