// The update dialog in dorvane.exe's frame: opened from File, "Check for new version" over
// the main window, which waits disabled until it closes; a started setup ends the program
// by the exit sequence. The setup served is a real program, downloaded, verified and started.
#include "Win32WindowReading.h"

#include "LocalHttpServer.h"
#include "gui-win32/Win32DorvaneProgram.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32MainWindow.h"
#include "gui-win32/Win32SetupDialog.h"
#include "gui-win32/Win32UpdateDialog.h"
#include "gui-win32/Win32UpdateResources.h"
#include "platform/NullPorts.h"
#include "platform/SystemClock.h"
#include "settings/SettingsFile.h"
#include "sim/PokerRoom.h"
#include "sim/SimPlatform.h"
#include "support/RecordingUserOutput.h"
#include "update/MinisignTestKey.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

RoomOptions emptyRoom() {
    RoomOptions options;
    options.Seed = 5;
    options.CashTables = 0;
    options.TournamentTable = false;
    options.CDPokerTables = 0;
    options.ClientRunning = false;
    options.ScriptedUser = false;
    return options;
}

// The settings file of a start whose maker's addresses are the given ones.
std::filesystem::path settingsWithAddresses(const std::filesystem::path& folder,
                                            const std::string& webSite) {
    const auto path = settingsFilePath(folder);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "[Update]\nWebSite=" << webSite << "\nDownloadServer=" << webSite
                        << "\n";
    return path;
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

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

struct UpdateProgramFixture : testing::Test {
    explicit UpdateProgramFixture(const std::string& webSite)
        : Folder(std::filesystem::temp_directory_path() /
                 ("dorvane-win32-update-program-" + std::to_string(std::random_device{}()))),
          Clock(20.0, 1), Room(Clock, emptyRoom()), Platform(Room),
          Program(
              settingsWithAddresses(Folder, webSite),
              {Platform.Windows, Platform.Browser, Platform.Shell, Sound, Clock, NumberFormat{}},
              &Messages) {
        Program.Start();
        SendMessageA(GetDlgItem(Program.setupDialog().window(), IDC_SETUP_BUTTON5), BM_CLICK, 0, 0);
    }
    ~UpdateProgramFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    HWND mainWindow() { return Program.mainWindow().window(); }
    HWND dialog() { return Program.updateDialog().window(); }
    std::string status() { return WindowText(GetDlgItem(dialog(), IDC_UPDATE_LABEL1)); }
    // Returns once the update dialog has closed.
    void chooseCheckForNewVersion() {
        SendMessageA(mainWindow(), WM_COMMAND, MAKEWPARAM(IDC_MENU_CHECK_VERSION, 0), 0);
    }

    std::filesystem::path Folder;
    SystemClock Clock;
    PokerRoom Room;
    SimPlatform Platform;
    NullSound Sound;
    RecordingMessageBox Messages;
    Win32DorvaneProgram Program;
};

struct NoServerProgram : UpdateProgramFixture {
    NoServerProgram() : UpdateProgramFixture(LocalHttpServer::unusedAddress("/")) {}
};

// The server starts before the program that reads its address.
struct ServerFirst {
    LocalHttpServer Server;
};

struct ServedProgram : ServerFirst, UpdateProgramFixture {
    ServedProgram() : UpdateProgramFixture(Server.Address("/")) {}
};

} // namespace

TEST_F(NoServerProgram, TheMainWindowWaitsDisabledUntilTheDialogCloses) {
    bool mainDisabled = false;
    bool dialogShown = false;
    std::thread user([&] {
        dialogShown = waitUntil([&] { return IsWindowVisible(dialog()) != FALSE; }, 10s);
        mainDisabled = IsWindowEnabled(mainWindow()) == FALSE;
        waitUntil([&] { return status() == "Failed to connect, check connection"; }, 10s);
        SendMessageA(GetDlgItem(dialog(), IDC_UPDATE_BUTTON1), BM_CLICK, 0, 0);
    });
    chooseCheckForNewVersion();
    user.join();

    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(mainDisabled);
    EXPECT_FALSE(IsWindowVisible(dialog()));
    EXPECT_TRUE(IsWindowEnabled(mainWindow()));
    EXPECT_EQ(WindowText(mainWindow()), "Dorvane");
    EXPECT_FALSE(Program.Finished());
    EXPECT_TRUE(Program.mainWindow().isDiscoveryOn());
}

TEST_F(ServedProgram, AVerifiedSetupIsStartedAndTheProgramEndsByTheExitSequence) {
    // The setup is the tests' second program, which leaves a mark beside itself (the build
    // folder's path seen through Wine's drive of the whole file system).
    const std::string setup = fileBytes(std::string("Z:") + DORVANE_SECOND_PROGRAM);
    ASSERT_GT(setup.size(), 1000u);
    const MinisignTestKey key;
    Server.serve("/update.ini", {200, "[Program]\nVersion=7\n"});
    Server.serve("/dorvanesetup.exe", {200, setup});
    Server.serve(
        "/dorvanesetup.exe.minisig",
        {200, key.Sign(setup, true, "timestamp:1700000000\tfile:dorvanesetup.exe\tversion:7")});
    Program.updateDialog().Check().setPublicKey(key.publicKeyLine());
    Program.updateDialog().Confirm = [](const std::string&) { return true; };
    const auto messagesBefore = Messages.Messages();

    // Only a failure leaves the dialog open: then it is closed, so that the test ends.
    std::atomic<bool> checked = false;
    std::string failedStatus;
    std::thread guard([&] {
        if (!waitUntil([&] { return checked.load(); }, 30s)) {
            failedStatus = status();
            SendMessageA(GetDlgItem(dialog(), IDC_UPDATE_BUTTON1), BM_CLICK, 0, 0);
        }
    });
    chooseCheckForNewVersion();
    checked = true;
    guard.join();

    EXPECT_EQ(failedStatus, "");
    EXPECT_TRUE(Program.updateDialog().Check().setupStarted());
    EXPECT_FALSE(IsWindowVisible(dialog()));
    EXPECT_EQ(WindowText(mainWindow()), "Shutting Down...");
    EXPECT_TRUE(PumpUntil([&] { return Program.Finished(); }, 5s));
    // The started setup marks its start beside itself, in the private folder it was kept in.
    bool marked = false;
    waitUntil(
        [&] {
            for (const auto& entry :
                 std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
                const auto mark = entry.path() / "dorvanesetup.exe.started";
                if (entry.path().filename().string().starts_with("dorvane-update-") &&
                    std::filesystem::exists(mark)) {
                    marked = true;
                    std::error_code ignored;
                    std::filesystem::remove_all(entry.path(), ignored);
                }
            }
            return marked;
        },
        10s);
    EXPECT_TRUE(marked);
    EXPECT_EQ(Messages.Messages(), messagesBefore);
}
