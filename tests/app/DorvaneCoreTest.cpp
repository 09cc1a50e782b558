// The core as both programs build it: the program version written at every start without
// touching the rest of the settings file, a clear error when the file cannot be written, the
// saved settings loaded at construction, and the web addresses with their defaults.
#include "app/DorvaneCore.h"

#include "app/WebAddresses.h"
#include "common/NumberFormat.h"
#include "monitor/PlaySettings.h"
#include "platform/NullPorts.h"
#include "settings/SettingsValues.h"
#include "support/FakeClock.h"
#include "support/MonitorTestEnvironment.h"
#include "support/RecordingUserOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The separator the tests' core is given: not the point, so that a core that picks its own
// format instead of the one handed in shows.
constexpr NumberFormat kCommaFormat{','};

// A core over ports that do nothing, as a tool without a desktop would build it.
class NullCore {
public:
    explicit NullCore(const fs::path& settingsFile)
        : Core(settingsFile,
               PlatformPorts{m_windows, m_browser, m_shell, m_sound, m_clock, kCommaFormat},
               FrontEndPorts{m_mainThread, m_panels, m_messages, m_prompt}) {}

private:
    NullWindowSystem m_windows;
    NullBrowserDocuments m_browser;
    NullShell m_shell;
    NullSound m_sound;
    FakeClock m_clock;
    InlineMainThread m_mainThread;
    NullPanelHost m_panels;
    NullMessageBox m_messages;
    NoNicknamePrompt m_prompt;

public:
    DorvaneCore Core; // last: built over the ports above
};

TEST(DorvaneCoreTest, WriteProgramVersionSetsOnlyTheVersion) {
    std::string written = "Version=";
    written += std::to_string(programVersion());
    written += "\n";
    // The key keeps the spelling it was found with.
    std::string writtenLowerCase = "[program]\nversion=";
    writtenLowerCase += written.substr(written.find('=') + 1);
    const auto after = [&written](std::string before, const std::string& rest = "") {
        before += written;
        before += rest;
        return before;
    };
    const struct {
        const char* Name;
        std::optional<std::string> Before; // nullopt: no file yet
        std::string After;
    } cases[] = {
        {"missing file", std::nullopt, after("[Program]\n")},
        {"empty file", "", after("[Program]\n")},
        {"other sections only", "[Settings]\nMHS=50\n[NickNames]\nMansion=\xCA\xD7\xCA\n",
         after("[Settings]\nMHS=50\n[NickNames]\nMansion=\xCA\xD7\xCA\n\n[Program]\n")},
        {"section without the key", "[Program]\nOther=1\n[Settings]\nMHS=50\n",
         after("[Program]\nOther=1\n", "[Settings]\nMHS=50\n")},
        {"an older version", "[Settings]\nMHS=50\n[Program]\nVersion=0\n[Update]\nWebSite=x\n",
         after("[Settings]\nMHS=50\n[Program]\n", "[Update]\nWebSite=x\n")},
        {"not a number", "[Program]\nVersion=six\n", after("[Program]\n")},
        {"other spelling of the names", "[program]\nversion = 2\n", writtenLowerCase},
        {"already written", after("; kept\n[Program]\n"), after("; kept\n[Program]\n")},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        const fs::path path = folder.Path() / "dorvane.ini";
        if (c.Before) {
            writeFile(path, *c.Before);
        }
        NullCore core(path);
        core.Core.writeProgramVersion();
        EXPECT_EQ(readFile(path), c.After) << c.Name;
        EXPECT_EQ(IniFile(path).readInteger("Program", "Version", 0), programVersion()) << c.Name;
    }
}

TEST(DorvaneCoreTest, AnUnwritableSettingsFileIsReportedWithItsPath) {
    TemporaryFolder folder;
    const fs::path root = folder.Path();
    // A regular file where the data folder should be.
    writeFile(root / "occupied", "a file");
    // A settings file without any write permission (refused even when the tests run as root).
    const std::string saved = "[Settings]\nMHS=42\n";
    fs::create_directories(root / "readonly");
    writeFile(root / "readonly" / "dorvane.ini", saved);
    fs::permissions(root / "readonly" / "dorvane.ini",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // The decision log is off, and said so, only when its folder cannot be written either.
    const struct {
        const char* Name;
        fs::path Path;
        std::string LogSaid;
    } cases[] = {
        {"missing data folder", root / "missing" / "dorvane.ini", "."},
        {"data folder is a file", root / "occupied" / "dorvane.ini",
         ", and the decision log is off."},
        {"read-only file", root / "readonly" / "dorvane.ini", "."},
    };
    for (const auto& c : cases) {
        // Building the core only reads; start-up goes on up to the version write.
        NullCore core(c.Path);
        try {
            core.Core.writeProgramVersion();
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const IniWriteError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + c.Path.string() +
                                                     "\n\nSettings will not be kept" + c.LogSaid)
                << c.Name;
            EXPECT_EQ(core.Core.Decisions().Enabled(), c.LogSaid == ".") << c.Name;
        }
    }
    EXPECT_FALSE(fs::exists(root / "missing"));
    EXPECT_EQ(readFile(root / "occupied"), "a file");
    EXPECT_EQ(readFile(root / "readonly" / "dorvane.ini"), saved);
    // No half-written replacement is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "readonly"), fs::directory_iterator()),
              1);
}

// A settings file far past any real one (100 MB was read whole some 15 times at start-up):
// the program runs on the defaults, says so at the start-up write, and leaves the file alone.
TEST(DorvaneCoreTest, ASettingsFileTooLargeIsRefusedWithAMessageAndTheDefaults) {
    TemporaryFolder folder;
    const fs::path path = folder.Path() / "dorvane.ini";
    const std::string text =
        "[Settings]\nMHS=42\n[Program]\nVersion=6\n" + std::string(3 * 1024 * 1024, '#') + "\n";
    writeFile(path, text);
    NullCore core(path);
    EXPECT_EQ(core.Core.Settings().values(), defaultSettingsValues(kCommaFormat));
    EXPECT_EQ(currentPlaySettings().MinStrength, 69);
    EXPECT_EQ(core.Core.SettingsFile().fileReads(), 0u);
    try {
        core.Core.writeProgramVersion();
        ADD_FAILURE() << "no error";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The settings file " + path.string() +
                      " is larger than 1 MB and is not read: Dorvane runs on the default "
                      "settings and leaves the file as it is.\n\nSettings will not be kept.");
    }
    EXPECT_EQ(readFile(path), text);
}

TEST(DorvaneCoreTest, TheSavedSettingsAreLoadedAtConstruction) {
    TemporaryFolder folder;
    const fs::path path = folder.Path() / "dorvane.ini";
    writeFile(path, "[Program]\nVersion=6\n"
                    "[Settings]\nMHS=42\nCS1=1\nCS2=0\nDSH=0\nDSK=11\nCC1=1\nDCH=12\nDCG=0\n"
                    "CP1=1\nDP2=4\nRMI=2\nRMA=9\nDPR=1\nDPO=5\n");
    NullCore core(path);

    const NumberFormat format = kCommaFormat;
    const auto number = [&format](long double value) { return formatOneDecimal(value, format); };
    SettingsValues expected;
    expected.TrackBar1 = 42;
    expected.cbox_suited1 = true;
    expected.cbox_suited2 = false;
    expected.dd_suitedhighcard = 0;
    expected.dd_suitedkicker = 11;
    expected.cbox_conn1 = true;
    expected.dd_connhighcard = 12;
    expected.dd_conngap = 0;
    expected.cbox_pocket = true;
    expected.dd_pocket = 4;
    expected.respmin = number(2);
    expected.respmax = number(9);
    expected.DelayPreFlop = number(1);
    expected.DelayPostFlop = number(5);
    EXPECT_EQ(core.Core.Settings().values(), expected);
    EXPECT_EQ(core.Core.SettingsFile().path(), path);
    // In force at once, before any monitor has refreshed them.
    const PlaySettings inForce = currentPlaySettings();
    EXPECT_EQ(inForce.MinStrength, 42);
    EXPECT_TRUE(inForce.SuitedOn);
    EXPECT_EQ(inForce.SuitedHighCard, 14);
    EXPECT_EQ(inForce.PairsFrom, 10);
    EXPECT_EQ(inForce.RefreshPostFlop, 5.0L);
}

TEST(DorvaneCoreTest, AnUnreadableNumberTakesItsDefaultAndTheOtherValuesAreInForce) {
    TemporaryFolder folder;
    const fs::path path = folder.Path() / "dorvane.ini";
    writeFile(path, "[Settings]\nMHS=17\nRMI=2.5\n");
    NullCore first(path);
    ASSERT_EQ(currentPlaySettings().MinStrength, 17);
    ASSERT_EQ(currentPlaySettings().ResponseMin, 2.5L);
    // An emptied number field cannot be read: building the core does not fail, the other
    // values are in force, and the field's value is the default until it holds a number.
    writeFile(path, "[Settings]\nMHS=88\nRMI=\nDPO=4.5\n");
    NullCore second(path);
    EXPECT_EQ(currentPlaySettings().MinStrength, 88);
    EXPECT_EQ(currentPlaySettings().ResponseMin, 1.0L);
    EXPECT_EQ(currentPlaySettings().RefreshPostFlop, 4.5L);
}

TEST(DorvaneCoreTest, CopiesLeftByAKilledRunAreRemovedAtStart) {
    TemporaryFolder folder;
    const fs::path path = folder.Path() / "dorvane.ini";
    writeFile(path, "[Settings]\nMHS=17\n");
    const fs::path leftover = folder.Path() / ".dorvane.ini.tmpQ7r2Zx";
    writeFile(leftover, "[NickNames]\nMansion=secret\n");
    NullCore core(path);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(currentPlaySettings().MinStrength, 17);
}

TEST(DorvaneCoreTest, WithoutASettingsFileTheDefaultsApply) {
    TemporaryFolder folder;
    NullCore core(folder.Path() / "dorvane.ini");
    EXPECT_EQ(core.Core.Settings().values(), defaultSettingsValues(kCommaFormat));
    EXPECT_FALSE(fs::exists(folder.Path() / "dorvane.ini"));
}

TEST(DorvaneCoreTest, ThePartsShareOneSettingsFile) {
    TemporaryFolder folder;
    const fs::path path = folder.Path() / "dorvane.ini";
    NullCore core(path);
    core.Core.Nicknames().saveMansionNickName("Eve");
    auto values = core.Core.Settings().values();
    values.TrackBar1 = 77;
    core.Core.Settings().setValues(values);
    core.Core.Settings().save();
    core.Core.writeProgramVersion();

    // What one part wrote the others (and a later start) read back.
    EXPECT_EQ(core.Core.mainWindow().loadMansionNickName(), "eve");
    NullCore later(path);
    EXPECT_EQ(later.Core.Settings().values().TrackBar1, 77);
    EXPECT_EQ(later.Core.mainWindow().loadMansionNickName(), "eve");
    EXPECT_EQ(later.Core.SettingsFile().readInteger("Program", "Version", 0), 6);
}

TEST(WebAddressesTest, DefaultsAndSettings) {
    const std::string signUp(kDefaultSignUpPage);
    const std::string webSite(kDefaultWebSite);
    const struct {
        const char* Name;
        std::optional<std::string> File; // nullopt: no file
        std::string SignUpPage;
        std::string WebSite;
    } cases[] = {
        {"no file", std::nullopt, signUp, webSite},
        {"no keys", "[Settings]\nMHS=50\n", signUp, webSite},
        {"both set",
         "[Setup]\nSignUpPage=http://room.example/join?trackid=7\n"
         "[Update]\nWebSite=http://example.org/\n",
         "http://room.example/join?trackid=7", "http://example.org/"},
        {"only the web site", "[Update]\nWebSite = http://example.org/ \n", signUp,
         "http://example.org/"},
        {"empty values count as absent", "[Setup]\nSignUpPage=\n[Update]\nWebSite= \n", signUp,
         webSite},
        {"keys in the wrong sections",
         "[Update]\nSignUpPage=http://a/\n[Setup]\nWebSite=http://b/\n", signUp, webSite},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        const fs::path path = folder.Path() / "dorvane.ini";
        if (c.File) {
            writeFile(path, *c.File);
        }
        const WebAddresses addresses = readWebAddresses(IniFile(path));
        EXPECT_EQ(addresses.SignUpPage, c.SignUpPage) << c.Name;
        EXPECT_EQ(addresses.WebSite, c.WebSite) << c.Name;
    }
}

TEST(WebAddressesTest, TheUpdateSettingsAndTheirDefaults) {
    const std::string server(kDefaultDownloadServer);
    const struct {
        const char* Name;
        std::string File;
        std::string DownloadServer;
    } cases[] = {
        {"no keys", "[Settings]\nMHS=50\n", server},
        {"set", "[Update]\nDownloadServer=https://dl.example/\n", "https://dl.example/"},
        {"empty value counts as absent", "[Update]\nDownloadServer=\n", server},
        {"wrong section", "[Setup]\nDownloadServer=http://a/\n", server},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        const fs::path path = folder.Path() / "dorvane.ini";
        writeFile(path, c.File);
        const WebAddresses addresses = readWebAddresses(IniFile(path));
        EXPECT_EQ(addresses.DownloadServer, c.DownloadServer) << c.Name;
    }
    EXPECT_NE(server, std::string(kDefaultWebSite));
    // The maker's files come over TLS unless a setting says otherwise.
    EXPECT_TRUE(server.starts_with("https://"));
    EXPECT_TRUE(std::string(kDefaultWebSite).starts_with("https://"));
}

TEST(WebAddressesTest, TheDefaultSignUpPageCarriesTheTrackingId) {
    const std::string page(kDefaultSignUpPage);
    const auto query = page.find('?');
    ASSERT_NE(query, std::string::npos);
    EXPECT_NE(page.find("trackid=", query), std::string::npos);
}

} // namespace

namespace {

// The monitors' decisions reach the session's figures and the log beside the settings.
TEST(DorvaneCoreTest, MonitorDecisionsReachTheStatisticsAndTheLogBesideTheSettings) {
    TemporaryFolder folder;
    NullCore core(folder.Path() / "dorvane.ini");
    Decision decision;
    decision.Table = "Table 1";
    decision.Action = DecisionAction::Fold;
    core.Core.Environment().Decisions.handDealt("Table 1");
    core.Core.Environment().Decisions.Record(decision);

    const SessionSnapshot snapshot = core.Core.statistics().Snapshot();
    ASSERT_EQ(snapshot.Tables.size(), 1u);
    EXPECT_EQ(snapshot.Tables[0].HandsSeen, 1);
    EXPECT_EQ(snapshot.Tables[0].AutoFolded, 1);

    core.Core.Decisions().Flush();
    const fs::path file = core.Core.Decisions().currentFile();
    EXPECT_EQ(file.parent_path(), folder.Path() / "logs");
    EXPECT_NE(readFile(file).find("\"action\":\"fold\""), std::string::npos);
}

} // namespace

namespace {

// A core whose message boxes are kept, to show what the user is told and when.
class RecordingCore {
public:
    explicit RecordingCore(const fs::path& settingsFile)
        : Core(settingsFile,
               PlatformPorts{m_windows, m_browser, m_shell, m_sound, m_clock, kCommaFormat},
               FrontEndPorts{m_mainThread, m_panels, Messages, m_prompt}) {}

    RecordingMessageBox Messages;

private:
    NullWindowSystem m_windows;
    NullBrowserDocuments m_browser;
    NullShell m_shell;
    NullSound m_sound;
    FakeClock m_clock;
    InlineMainThread m_mainThread;
    NullPanelHost m_panels;
    NoNicknamePrompt m_prompt;

public:
    DorvaneCore Core;
};

Decision aFold() {
    Decision decision;
    decision.Table = "Table 1";
    decision.Action = DecisionAction::Fold;
    return decision;
}

} // namespace

// A log that goes off during play is no box over the tables: the session window says it.
TEST(DorvaneCoreTest, ALogThatGoesOffInPlayShowsNoBoxAndTheSessionSaysSo) {
    TemporaryFolder folder;
    RecordingCore core(folder.Path() / "dorvane.ini");
    // Something in the way of the logs folder, as a full or broken disk would be.
    writeFile(folder.Path() / "logs", "not a folder");
    core.Core.Environment().Decisions.Record(aFold());
    core.Core.Decisions().Flush();
    EXPECT_FALSE(core.Core.Decisions().Enabled());
    EXPECT_TRUE(core.Messages.Messages().empty());
    EXPECT_EQ(core.Core.Decisions().Status(),
              "off: unable to write to " + (folder.Path() / "logs").string());
}

#ifndef _WIN32
// A read-only data folder, as an ordinary user meets it (the test drops to "nobody" when it
// runs as root, whom no folder mode stops): the start-up's one message keeps its first line
// and says that settings will not be kept and that the decision log is off; the log is off
// from then on and nothing is written, and no further box comes.
TEST(DorvaneCoreTest, AReadOnlyDataFolderSaysAllInItsOneMessageAtStartUp) {
    TemporaryFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    writeFile(data / "dorvane.ini", "[Settings]\nMHS=42\n");
    ::chmod(folder.Path().c_str(), 0755);
    ::chmod(data.c_str(), 0555);
    ::chmod((data / "dorvane.ini").c_str(), 0644);
    const fs::path settings = data / "dorvane.ini";
    const auto body = [&]() -> int {
        RecordingCore core(settings);
        if (core.Core.Settings().values().TrackBar1 != 42) {
            return 20;
        }
        std::string said;
        try {
            core.Core.writeProgramVersion();
            return 21;
        } catch (const IniWriteError& error) {
            said = error.what();
        }
        if (said != "Unable to write to " + settings.string() +
                        "\n\nSettings will not be kept, and the decision log is off.") {
            std::fprintf(stderr, "said: %s\n", said.c_str());
            return 22;
        }
        core.Core.Environment().Decisions.Record(aFold());
        core.Core.Decisions().Flush();
        if (core.Core.Decisions().Status() !=
            "off: unable to write to " + (data / "logs").string()) {
            std::fprintf(stderr, "status: %s\n", core.Core.Decisions().Status().c_str());
            return 23;
        }
        if (!core.Messages.Messages().empty() || fs::exists(data / "logs")) {
            return 24;
        }
        return 0;
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(body(), 0);
    } else {
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(20);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                ::_exit(10);
            }
            ::_exit(body());
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    ::chmod(data.c_str(), 0755);
    EXPECT_EQ(readFile(settings), "[Settings]\nMHS=42\n");
}
#endif
