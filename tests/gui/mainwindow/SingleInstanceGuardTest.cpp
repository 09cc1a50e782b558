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

#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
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

TEST(SingleInstanceGuardTest, ALaterStartMeetsTheRunningOneInTheUsersRuntimeFolder) {
    RuntimeFolder runtime;
    const QString name = SingleInstanceGuard::ServerName(kProgram);
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(runtime.path()).absoluteFilePath());

    SingleInstanceGuard running(kProgram);
    EXPECT_FALSE(running.AnotherInstanceRuns({kProgram})) << "nobody runs yet";
    ASSERT_TRUE(running.Listen()) << running.Error().toStdString();
    int forwards = 0;
    running.BringForward = [&forwards] { ++forwards; };

    EXPECT_TRUE(SingleInstanceGuard(kProgram).AnotherInstanceRuns({kProgram, "ignored"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return forwards == 1; }, 5000));
    // Another program file is another program.
    EXPECT_FALSE(SingleInstanceGuard("/opt/other/dorvane").AnotherInstanceRuns({}));
}

TEST(SingleInstanceGuardTest, AFileLeftAtTheNameDoesNotSwitchTheGuardOff) {
    RuntimeFolder runtime;
    QFile left(SingleInstanceGuard::ServerName(kProgram));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("not a socket");
    left.close();

    SingleInstanceGuard running(kProgram);
    EXPECT_FALSE(running.AnotherInstanceRuns({kProgram}));
    ASSERT_TRUE(running.Listen()) << running.Error().toStdString();
    EXPECT_TRUE(SingleInstanceGuard(kProgram).AnotherInstanceRuns({kProgram}));
}

TEST(SingleInstanceGuardTest, AListenerOfAnotherUserIsNoInstanceAndGetsNoCommandLine) {
    if (::getuid() != 0) {
        GTEST_SKIP() << "only root can listen as another user";
    }
    RuntimeFolder runtime;
    const QByteArray name = QFile::encodeName(SingleInstanceGuard::ServerName(kProgram));
    SingleInstanceGuard later(kProgram);
    // As if the folder were open to others, which is what the guard may not rely on.
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::Permissions(0x7777)));

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other user: listens at the name, answers like an instance, and tells by its
        // exit code whether it received anything.
        ::alarm(20);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(10);
        }
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::chmod(address.sun_path, 0777) != 0 || ::listen(server, 1) != 0) {
            ::_exit(11);
        }
        const int connection = ::accept(server, nullptr, nullptr);
        char buffer[256];
        const ssize_t received = ::read(connection, buffer, sizeof buffer);
        // The start may have hung up already: no SIGPIPE for the answer.
        (void)!::send(connection, "ok", 2, MSG_NOSIGNAL);
        ::_exit(received > 0 ? 3 : 0);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(QString::fromUtf8(name)); }, 5000));

    EXPECT_FALSE(later.AnotherInstanceRuns({kProgram, "secret-argument"}));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's listener received the command line";
    // The start goes on as the only instance.
    EXPECT_TRUE(later.Listen()) << later.Error().toStdString();
}

TEST(SingleInstanceGuardTest, AStartOfAnotherUserIsNeitherAnsweredNorBroughtForward) {
    if (::getuid() != 0) {
        GTEST_SKIP() << "only root can connect as another user";
    }
    RuntimeFolder runtime;
    SingleInstanceGuard running(kProgram);
    ASSERT_TRUE(running.Listen()) << running.Error().toStdString();
    int forwards = 0;
    running.BringForward = [&forwards] { ++forwards; };
    const QByteArray name = QFile::encodeName(SingleInstanceGuard::ServerName(kProgram));
    // As if folder and socket were open to others.
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(QString::fromUtf8(name), QFileDevice::Permissions(0x7777)));

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other user's start: tells by its exit code whether it was answered.
        ::alarm(20);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(10);
        }
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::_exit(11);
        }
        (void)!::write(socket, "start\0", 6);
        pollfd wait{socket, POLLIN, 0};
        char buffer[16];
        const bool answered = ::poll(&wait, 1, 2000) > 0 && ::read(socket, buffer, 16) > 0;
        ::_exit(answered ? 3 : 0);
    }
    int status = 0;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 15000));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's start was answered";
    EXPECT_EQ(forwards, 0);
}

} // namespace
