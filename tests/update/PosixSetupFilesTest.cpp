// The downloaded setup's file on a POSIX system: a new private folder every time, nothing
// another user placed in the shared temporary folder is followed or used, and the file read
// and started is the one written even when its name is taken over afterwards.
#include "platform/linux/PosixSetupFiles.h"

#include "support/MonitorTestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool waitForFile(const fs::path& path) {
    for (int i = 0; i < 500 && !fs::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return fs::exists(path);
}

std::string readAll(ISetupFile& file) {
    std::string bytes;
    char buffer[7];
    for (std::int64_t got = 0;
         (got = file.Read(static_cast<std::int64_t>(bytes.size()), buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

class PosixSetupFilesTest : public ::testing::Test {
protected:
    TemporaryFolder m_folder;
    PosixSetupFiles m_files{m_folder.Path()};
};

TEST_F(PosixSetupFilesTest, EveryFileIsNewInAFolderOfItsOwnThatOnlyThisUserCanEnter) {
    // What another user placed under the old fixed name: a link to a file of the victim's.
    const fs::path victim = m_folder.Path() / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, m_folder.Path() / "dorvanesetup.exe");

    auto first = m_files.create("dorvanesetup.exe");
    auto second = m_files.create("dorvanesetup.exe");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->Path().parent_path(), second->Path().parent_path());
    for (const auto* file : {first.get(), second.get()}) {
        EXPECT_EQ(file->Path().filename(), "dorvanesetup.exe");
        EXPECT_EQ(file->Path().parent_path().parent_path(), m_folder.Path());
        struct stat folder {};
        ASSERT_EQ(lstat(file->Path().parent_path().c_str(), &folder), 0);
        EXPECT_TRUE(S_ISDIR(folder.st_mode));
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        EXPECT_EQ(folder.st_uid, geteuid());
        EXPECT_FALSE(fs::is_symlink(file->Path()));
    }
    ASSERT_TRUE(first->Write("new", 3));
    EXPECT_EQ(readFile(victim), "keep me");

    const fs::path folder = first->Path().parent_path();
    first.reset();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::is_symlink(m_folder.Path() / "dorvanesetup.exe"));
}

TEST_F(PosixSetupFilesTest, NamesThatLeaveTheFolderAreRefused) {
    for (const char* name : {"", ".", "..", "../dorvanesetup.exe", "a/b"}) {
        EXPECT_EQ(m_files.create(name), nullptr) << name;
    }
    EXPECT_TRUE(fs::is_empty(m_folder.Path()));
    EXPECT_EQ(PosixSetupFiles(m_folder.Path() / "missing").create("dorvanesetup.exe"), nullptr);
}

TEST_F(PosixSetupFilesTest, TheFileReadAndStartedIsTheOneWrittenWhateverItsNameBecomes) {
    const fs::path marker = m_folder.Path() / "ran";
    const std::string original = "#!/bin/sh\necho original > '" + marker.string() + "'\n";
    auto file = m_files.create("dorvanesetup.exe");
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write(original.data(), original.size()));
    EXPECT_EQ(file->Read(0, nullptr, 0), -1); // not sealed yet
    ASSERT_TRUE(file->seal());

    // Someone puts another program under the name between the check and the start.
    const fs::path swapped = m_folder.Path() / "swapped";
    std::ofstream(swapped) << "#!/bin/sh\necho replaced > '" << marker.string() << "'\n";
    fs::permissions(swapped, fs::perms::owner_all);
    fs::rename(swapped, file->Path());

    EXPECT_EQ(readAll(*file), original);
    ASSERT_TRUE(file->Start());
    ASSERT_TRUE(waitForFile(marker));
    EXPECT_EQ(readFile(marker), "original\n");
    // A started setup keeps its file.
    const fs::path path = file->Path();
    file.reset();
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(PosixSetupFilesTest, AFileThatIsNoProgramFailsToStart) {
    for (const std::string& content : {std::string("MZ\x90 not a program here"), std::string()}) {
        auto file = m_files.create("dorvanesetup.exe");
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->Write(content.data(), content.size()));
        ASSERT_TRUE(file->seal());
        EXPECT_FALSE(file->Start());
        const fs::path folder = file->Path().parent_path();
        file.reset();
        EXPECT_FALSE(fs::exists(folder));
    }
    // Before sealing nothing starts.
    auto file = m_files.create("dorvanesetup.exe");
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->Start());
}

} // namespace

namespace {

void makeOld(const fs::path& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(2));
}

} // namespace

// The setups earlier runs started left their folders and files: the next start removes this
// user's old ones, and nothing that is not plainly ours.
TEST_F(PosixSetupFilesTest, ANewStartRemovesThisUsersOldUpdateFoldersAndNothingElse) {
    const fs::path base = m_folder.Path();
    // Each folder as Create makes it (mode 0700, a mkdtemp name), with a file in it.
    const auto ours = [&](const std::string& name) {
        const fs::path folder = base / name;
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        std::ofstream(folder / "dorvanesetup.exe") << "setup";
        return folder;
    };
    const fs::path old = ours("dorvane-update-a1B2c3");
    const fs::path oldEmpty = ours("dorvane-update-Zz9Yy8");
    fs::remove(oldEmpty / "dorvanesetup.exe");
    const fs::path young = ours("dorvane-update-young1");
    const fs::path openToOthers = ours("dorvane-update-open11");
    fs::permissions(openToOthers, fs::perms::all, fs::perm_options::replace);
    const fs::path holdsALink = ours("dorvane-update-link11");
    fs::create_symlink(base / "victim", holdsALink / "other");
    const fs::path holdsAFolder = ours("dorvane-update-fold11");
    fs::create_directory(holdsAFolder / "sub");
    const fs::path otherName = ours("dorvane-update-toolong1");
    const fs::path notOurs = ours("someone-else-ab12cd");
    // A link under our pattern, to an old folder of the user's that is not an update folder.
    const fs::path target = ours("precious");
    fs::create_directory_symlink(target, base / "dorvane-update-lnk111");
    const fs::path anotherUsers = ours("dorvane-update-nobody");
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(anotherUsers.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown((anotherUsers / "dorvanesetup.exe").c_str(), 65534, 65534), 0);
    }
    std::ofstream(base / "victim") << "keep";
    for (const fs::path& folder : {old, oldEmpty, openToOthers, holdsALink, holdsAFolder, otherName,
                                   notOurs, target, anotherUsers}) {
        makeOld(folder);
    }

    m_files.removeLeftovers(std::chrono::hours(1));

    EXPECT_FALSE(fs::exists(old));
    EXPECT_FALSE(fs::exists(oldEmpty));
    for (const fs::path& kept :
         {young, openToOthers, holdsALink, holdsAFolder, otherName, notOurs, target}) {
        EXPECT_TRUE(fs::exists(kept / "dorvanesetup.exe")) << kept;
    }
    EXPECT_TRUE(fs::is_symlink(base / "dorvane-update-lnk111"));
    EXPECT_TRUE(fs::exists(base / "victim"));
    if (root) {
        EXPECT_TRUE(fs::exists(anotherUsers / "dorvanesetup.exe"));
    }
    // And what Create makes now is not taken for a leftover.
    auto fresh = m_files.create("dorvanesetup.exe");
    ASSERT_TRUE(fresh);
    m_files.removeLeftovers(std::chrono::hours(1));
    EXPECT_TRUE(fs::exists(fresh->Path()));
}
