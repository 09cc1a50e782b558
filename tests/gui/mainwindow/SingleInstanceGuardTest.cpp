// The single-instance guard: later starts of the same program file by the same user meet the
// running one in the user's runtime folder; a file left at the name does not switch the guard
// off; a listener of another user is no instance and learns nothing.
#include "gui/mainwindow/SingleInstanceGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kProgram = "/opt/dorvane/bin/dorvane";

// Points the user's runtime folder at a fresh folder of the test's for as long as it lives.
class RuntimeFolder {
public:
    RuntimeFolder() : m_previous(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", m_folder.path().toUtf8());
    }
    ~RuntimeFolder() {
        if (m_previous.isEmpty()) {
            qunsetenv("XDG_RUNTIME_DIR");
        } else {
            qputenv("XDG_RUNTIME_DIR", m_previous);
        }
    }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};

// The guard's socket address, and its folder and socket opened to everyone, as if the runtime
// folder were shared: what the guard may not rely on.
sockaddr_un guardAddress(const QString& runtimeFolder) {
    // The name first: an open runtime folder is one the name no longer points into.
    const QByteArray name = QFile::encodeName(SingleInstanceGuard::serverName(kProgram));
    EXPECT_TRUE(QFile::setPermissions(runtimeFolder, QFileDevice::Permissions(0x7777)));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    EXPECT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(),
                std::min(static_cast<std::size_t>(name.size()), sizeof address.sun_path - 1));
    return address;
}

// Runs the body in a child process as the user "nobody"; its result is the child's exit code
// (10: the user could not be switched). The child ends by itself within 20 s.
template <typename Body> pid_t runAsAnotherUser(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(10);
        }
        ::_exit(body());
    }
    return child;
}

// The exit code of a child that ended, waiting at most the given time for it.
int exitCodeOf(pid_t child, int timeoutMs) {
    int status = 0;
    if (!QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, timeoutMs)) {
        ADD_FAILURE() << "the child did not end";
        return -1;
    }
    EXPECT_TRUE(WIFEXITED(status));
    return WEXITSTATUS(status);
}

TEST(SingleInstanceGuardTest, ALaterStartMeetsTheRunningOneInTheUsersRuntimeFolder) {
    RuntimeFolder runtime;
    const QString name = SingleInstanceGuard::serverName(kProgram);
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(runtime.path()).absoluteFilePath());

    SingleInstanceGuard running(kProgram);
    EXPECT_FALSE(running.anotherInstanceRuns({kProgram})) << "nobody runs yet";
    ASSERT_TRUE(running.listen()) << running.Error().toStdString();
    int forwards = 0;
    running.BringForward = [&forwards] { ++forwards; };

    EXPECT_TRUE(SingleInstanceGuard(kProgram).anotherInstanceRuns({kProgram, "ignored"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return forwards == 1; }, 5000));
    // Another program file is another program.
    EXPECT_FALSE(SingleInstanceGuard("/opt/other/dorvane").anotherInstanceRuns({}));
}

TEST(SingleInstanceGuardTest, AFileLeftAtTheNameDoesNotSwitchTheGuardOff) {
    RuntimeFolder runtime;
    QFile left(SingleInstanceGuard::serverName(kProgram));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("not a socket");
    left.close();

    SingleInstanceGuard running(kProgram);
    EXPECT_FALSE(running.anotherInstanceRuns({kProgram}));
    ASSERT_TRUE(running.listen()) << running.Error().toStdString();
    EXPECT_TRUE(SingleInstanceGuard(kProgram).anotherInstanceRuns({kProgram}));
}

TEST(SingleInstanceGuardTest, AListenerOfAnotherUserIsNoInstanceAndGetsNoCommandLine) {
    if (::getuid() != 0) {
        GTEST_SKIP() << "only root can listen as another user";
    }
    RuntimeFolder runtime;
    SingleInstanceGuard later(kProgram);
    sockaddr_un address = guardAddress(runtime.path());
    // The other user: listens at the name, answers like an instance, and tells by its exit
    // code whether it received anything.
    const pid_t child = runAsAnotherUser([&address] {
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::chmod(address.sun_path, 0777) != 0 || ::listen(server, 1) != 0) {
            return 11;
        }
        const int connection = ::accept(server, nullptr, nullptr);
        char buffer[256];
        const ssize_t received = ::read(connection, buffer, sizeof buffer);
        // The start may have hung up already: no SIGPIPE for the answer.
        (void)!::send(connection, "ok", 2, MSG_NOSIGNAL);
        return received > 0 ? 3 : 0;
    });
    ASSERT_GE(child, 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(QString::fromUtf8(address.sun_path)); }, 5000));

    EXPECT_FALSE(later.anotherInstanceRuns({kProgram, "secret-argument"}));
    EXPECT_EQ(exitCodeOf(child, 15000), 0) << "the other user's listener received the command line";
    // The start goes on as the only instance.
    EXPECT_TRUE(later.listen()) << later.Error().toStdString();
}

TEST(SingleInstanceGuardTest, AStartOfAnotherUserIsNeitherAnsweredNorBroughtForward) {
    if (::getuid() != 0) {
        GTEST_SKIP() << "only root can connect as another user";
    }
    RuntimeFolder runtime;
    SingleInstanceGuard running(kProgram);
    ASSERT_TRUE(running.listen()) << running.Error().toStdString();
    int forwards = 0;
    running.BringForward = [&forwards] { ++forwards; };
    sockaddr_un address = guardAddress(runtime.path());
    ASSERT_TRUE(QFile::setPermissions(QString::fromUtf8(address.sun_path),
                                      QFileDevice::Permissions(0x7777)));
    // The other user's start: tells by its exit code whether it was answered.
    const pid_t child = runAsAnotherUser([&address] {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            return 11;
        }
        (void)!::write(socket, "start\0", 6);
        pollfd wait{socket, POLLIN, 0};
        char buffer[16];
        const bool answered = ::poll(&wait, 1, 2000) > 0 && ::read(socket, buffer, 16) > 0;
        return answered ? 3 : 0;
    });
    ASSERT_GE(child, 0);
    EXPECT_EQ(exitCodeOf(child, 15000), 0) << "the other user's start was answered";
    EXPECT_EQ(forwards, 0);
}

} // namespace

namespace {

// No runtime folder in the session, and the temporary folder one of the test's own, for as
// long as it lives.
class NoRuntimeFolder {
public:
    NoRuntimeFolder()
        : m_runtime(qgetenv("XDG_RUNTIME_DIR")), m_temporary(qgetenv("TMPDIR")),
          m_folder(QDir(m_base.path()).filePath(QString("dorvane-runtime-%1").arg(::geteuid()))) {
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", m_base.path().toUtf8());
    }
    ~NoRuntimeFolder() {
        restore("XDG_RUNTIME_DIR", m_runtime);
        restore("TMPDIR", m_temporary);
    }
    QString base() const { return m_base.path(); }
    // Where the guard's folder goes.
    QString folder() const { return m_folder; }

private:
    static void restore(const char* name, const QByteArray& value) {
        if (value.isEmpty()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    QTemporaryDir m_base;
    QByteArray m_runtime;
    QByteArray m_temporary;
    QString m_folder;
};

} // namespace

// Without XDG_RUNTIME_DIR the guard makes a folder of the user's own in the temporary folder,
// closed to others, and later starts still meet the running one there.
TEST(SingleInstanceGuardTest, WithoutARuntimeFolderAPrivateFolderOfTheUsersIsMade) {
    NoRuntimeFolder session;
    const QString name = SingleInstanceGuard::serverName(kProgram);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(QFileInfo(name).absolutePath(), session.folder());
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(session.folder()).constData(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());

    SingleInstanceGuard running(kProgram);
    EXPECT_FALSE(running.anotherInstanceRuns({kProgram}));
    ASSERT_TRUE(running.listen()) << running.Error().toStdString();
    EXPECT_TRUE(SingleInstanceGuard(kProgram).anotherInstanceRuns({kProgram}));
}

// A folder another user made first at that name, or one that is a link or open to others,
// is not used: no guard can be made there, and Listen says why (the program then does not
// start rather than run beside another instance).
TEST(SingleInstanceGuardTest, AFallbackFolderNotTheUsersOwnIsRefused) {
    const struct {
        const char* Name;
        const char* Said;
        bool NeedsRoot;
        std::function<void(const QString& folder, const QString& base)> Make;
    } cases[] = {
        {"made first by another user", "belongs to another user", true,
         [](const QString& folder, const QString&) {
             // As the other user would: made while running as "nobody".
             const pid_t child = runAsAnotherUser([&folder] {
                 return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 ? 0 : 1;
             });
             EXPECT_EQ(exitCodeOf(child, 10'000), 0);
         }},
        {"a link to a folder elsewhere", "is a link", false,
         [](const QString& folder, const QString& base) {
             const QString elsewhere = QDir(base).filePath("elsewhere");
             ASSERT_TRUE(QDir().mkdir(elsewhere));
             ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
             ASSERT_TRUE(QFile::link(elsewhere, folder));
         }},
        {"open to others", "is open to other users", false,
         [](const QString& folder, const QString&) {
             ASSERT_TRUE(QDir().mkdir(folder));
             ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
         }},
        {"writable by everyone", "can be written by other users", false,
         [](const QString& folder, const QString&) {
             ASSERT_TRUE(QDir().mkdir(folder));
             ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
         }},
        {"a file at the name", "is not a folder", false,
         [](const QString& folder, const QString&) {
             QFile file(folder);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
    };
    for (const auto& c : cases) {
        if (c.NeedsRoot && ::getuid() != 0) {
            continue; // only root can act as another user
        }
        NoRuntimeFolder session;
        // The base open to all, as /tmp is.
        ASSERT_EQ(::chmod(QFile::encodeName(session.base()).constData(), 01777), 0);
        c.Make(session.folder(), session.base());
        EXPECT_TRUE(SingleInstanceGuard::serverName(kProgram).isEmpty()) << c.Name;
        SingleInstanceGuard guard(kProgram);
        EXPECT_FALSE(guard.anotherInstanceRuns({kProgram})) << c.Name;
        EXPECT_FALSE(guard.listen()) << c.Name;
        EXPECT_EQ(guard.Error(), session.folder() + " " + c.Said) << c.Name;
    }
}
