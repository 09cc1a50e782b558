// The maker's signing script with the real minisign: what it writes is what the program
// accepts, a setup of the version update.ini announces, and bad versions are refused.
#include "support/MonitorTestEnvironment.h"
#include "update/MinisignVerifier.h"
#include "update/SignedRelease.h"
#include "update/VersionNumber.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the signing script through the shell on a small setup file and a key pair made for each
// test, then reads the files it leaves with the program's own readers. The setup, the keys and the
// script's output all lie in one temporary folder, which SetUp fills before a test signs anything.
// A run counts as accepted when the shell returns 0.
const fs::path kScript = fs::path(DORVANE_TEST_DATA) / ".." / ".." / "scripts" / "sign-setup.sh";

std::string readFile(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, so a missing output shows up in the
    // comparison that follows.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

class SignSetupScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also skips the test body, so a machine without minisign reports skipped
        // tests and not failed ones.
        if (run("command -v minisign") != 0) {
            GTEST_SKIP() << "minisign is not installed";
        }
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the script signs them.
        std::ofstream(Setup(), std::ios::binary) << "the setup's bytes";
        ASSERT_EQ(run("minisign -G -W -p '" + (m_folder.Path() / "key.pub").string() + "' -s '" +
                      Key().string() + "'"),
                  0);
    }
    fs::path Setup() const { return m_folder.Path() / "dorvanesetup.exe"; }
    fs::path Key() const { return m_folder.Path() / "key.sec"; }
    int Sign(const std::string& version) const {
        return run("bash '" + kScript.string() + "' '" + Setup().string() + "' '" + version +
                   "' '" + Key().string() + "'");
    }
    // Without a version: the VERSION file's. The key is then the default one under HOME.
    int signWithoutVersion() const {
        // HOME is set for this one command only, so the script finds the test's key and leaves the
        // user's own key folder alone.
        const fs::path keyFolder = m_folder.Path() / "home" / ".minisign";
        fs::create_directories(keyFolder);
        fs::copy_file(Key(), keyFolder / "minisign.key");
        return run("HOME='" + (m_folder.Path() / "home").string() + "' bash '" + kScript.string() +
                   "' '" + Setup().string() + "'");
    }
    std::string publicKeyLine() const {
        std::istringstream lines(readFile(m_folder.Path() / "key.pub"));
        std::string line;
        std::getline(lines, line); // the untrusted comment
        std::getline(lines, line);
        return line;
    }

    TemporaryFolder m_folder;
};

TEST_F(SignSetupScriptTest, WritesWhatTheProgramAcceptsForThatVersion) {
    ASSERT_EQ(Sign("7"), 0);
    EXPECT_EQ(readProgramVersion(readFile(m_folder.Path() / "update.ini")), 7);
    const MinisignVerifier verifier(publicKeyLine());
    ASSERT_TRUE(verifier.isKeyValid());
    std::ifstream setup(Setup(), std::ios::binary);
    // The reader ignores the offset and continues where the stream stands, so it fits only a
    // verifier that reads from start to end. At the end of the file gcount() is 0.
    const auto comment = verifier.verify(
        [&setup](std::int64_t, char* buffer, std::size_t size) -> std::int64_t {
            setup.read(buffer, static_cast<std::streamsize>(size));
            return setup.gcount();
        },
        readFile(Setup().string() + ".minisig"));
    ASSERT_TRUE(comment.has_value());
    const auto release = parseSignedRelease(*comment);
    ASSERT_TRUE(release.has_value()) << *comment;
    EXPECT_EQ(release->Version, 7);
    EXPECT_EQ(release->File, "dorvanesetup.exe");
}

TEST_F(SignSetupScriptTest, WithoutAVersionAnnouncesTheSourceTreesVersion) {
    ASSERT_EQ(signWithoutVersion(), 0);
    const std::string versionFile = readFile(fs::path(DORVANE_TEST_DATA) / ".." / ".." / "VERSION");
    // stoi stops at the line break after the number; text that does not begin with a number throws
    // and fails the test.
    const int version = std::stoi(versionFile);
    ASSERT_GT(version, 0) << versionFile;
    EXPECT_EQ(readProgramVersion(readFile(m_folder.Path() / "update.ini")), version);
    EXPECT_TRUE(fs::exists(Setup().string() + ".minisig"));
}

TEST_F(SignSetupScriptTest, RefusesAVersionTheProgramCannotRead) {
    // The empty string is still passed as a third argument, '', which differs from leaving the
    // version out. All rounds share one folder, so a file written in one round would fail the
    // later ones too.
    for (const char* version : {"0", "seven", "-7", "0x", "7.1", ""}) {
        EXPECT_NE(Sign(version), 0) << version;
        EXPECT_FALSE(fs::exists(m_folder.Path() / "update.ini")) << version;
        EXPECT_FALSE(fs::exists(Setup().string() + ".minisig")) << version;
    }
}

} // namespace
