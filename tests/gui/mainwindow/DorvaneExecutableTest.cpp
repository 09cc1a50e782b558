// The real dorvane executable, started as a user would: a scripted run end to end, the
// single-instance guard, the command line, and the screenshots run.
#include "app/ProgramVersion.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

#include <unistd.h>

namespace {

// Each test's starts meet in a runtime folder of their own: a Dorvane the user runs on the
// same machine, or another test's, is none of their business.
QProcess* startDorvane(const QStringList& arguments, const QTemporaryDir& runtimeFolder,
                       QObject* parent = nullptr) {
    auto* process = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtimeFolder.path());
    process->setProcessEnvironment(environment);
    process->start(DORVANE_EXECUTABLE, arguments);
    return process;
}

// The last line of standard output as a JSON object.
QJsonObject lastJsonLine(const QByteArray& output) {
    const QList<QByteArray> lines = output.trimmed().split('\n');
    return QJsonDocument::fromJson(lines.isEmpty() ? QByteArray() : lines.last()).object();
}

} // namespace

TEST(DorvaneExecutableTest, AScriptedRunOnTwoTablesEndsCleanly) {
    QTemporaryDir data;
    QTemporaryDir runtime;
    std::unique_ptr<QProcess> run(
        startDorvane({"--script", "--tables", "2", "--hands", "4", "--speed", "8", "--seed", "11",
                      "--data", data.path()},
                     runtime));
    ASSERT_TRUE(run->waitForFinished(240'000)) << run->readAllStandardError().toStdString();
    const QByteArray output = run->readAllStandardOutput();
    ASSERT_EQ(run->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    const QJsonObject summary = lastJsonLine(output);
    ASSERT_FALSE(summary.isEmpty()) << output.toStdString();
    EXPECT_EQ(summary["wrong"].toInt(-1), 0) << output.toStdString();
    EXPECT_EQ(summary["missed"].toInt(-1), 0) << output.toStdString();
    EXPECT_GE(summary["hands"].toInt(), 8);
    EXPECT_EQ(summary["monitorsLeft"].toInt(-1), 0);
    EXPECT_GE(summary["monitorsStarted"].toInt(), 3); // two Mansion tables and a watched one
    EXPECT_EQ(summary["monitorsStarted"].toInt(), summary["monitorsEnded"].toInt());
    // The scripted user answered the prompt: the nickname is stored.
    QFile ini(data.filePath("dorvane.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray settings = ini.readAll();
    EXPECT_TRUE(settings.contains("[NickNames]"));
    EXPECT_TRUE(settings.contains(QByteArray("Version=") + QByteArray::number(programVersion())));
}

TEST(DorvaneExecutableTest, ASecondStartBringsTheFirstForwardAndEndsWithCodeZero) {
    QTemporaryDir data;
    QTemporaryDir runtime;
    std::unique_ptr<QProcess> first(startDorvane({"--data", data.path()}, runtime));
    // The first instance answers once its main window exists.
    const auto started = std::chrono::steady_clock::now();
    QByteArray firstTrace;
    while (!firstTrace.contains("FORM CREATE") &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(30)) {
        first->waitForReadyRead(100);
        firstTrace += first->readAllStandardError();
    }
    ASSERT_TRUE(firstTrace.contains("FORM CREATE")) << firstTrace.toStdString();

    std::unique_ptr<QProcess> second(
        startDorvane({"--data", data.path(), "ignored-argument"}, runtime));
    ASSERT_TRUE(second->waitForFinished(30'000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    // The second start showed nothing: its main window was never created.
    EXPECT_FALSE(second->readAllStandardError().contains("FORM CREATE"));

    while (!firstTrace.contains("INSTANCE FORWARD") &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
        first->waitForReadyRead(100);
        firstTrace += first->readAllStandardError();
    }
    EXPECT_TRUE(firstTrace.contains("INSTANCE FORWARD")) << firstTrace.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);

    // A start in another user session (its own runtime folder) is not handed over.
    QTemporaryDir otherSession;
    std::unique_ptr<QProcess> elsewhere(startDorvane({"--data", data.path()}, otherSession));
    ASSERT_TRUE(elsewhere->waitForStarted(30'000));
    QByteArray elsewhereTrace;
    while (!elsewhereTrace.contains("FORM CREATE") && elsewhere->state() == QProcess::Running &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(90)) {
        elsewhere->waitForReadyRead(100);
        elsewhereTrace += elsewhere->readAllStandardError();
    }
    EXPECT_TRUE(elsewhereTrace.contains("FORM CREATE")) << elsewhereTrace.toStdString();
    elsewhere->kill();
    elsewhere->waitForFinished(10'000);
    first->kill();
    first->waitForFinished(10'000);
}

// Without a runtime folder and with the fallback folder taken (here: open to everyone), no
// guard can be made: the user is told and nothing starts, rather than a second set of
// monitors acting on the same tables.
TEST(DorvaneExecutableTest, WithoutASafeGuardTheUserIsToldAndNothingStarts) {
    QTemporaryDir data;
    QTemporaryDir temporary;
    const QString taken =
        QDir(temporary.path()).filePath(QString("dorvane-runtime-%1").arg(::geteuid()));
    ASSERT_TRUE(QDir().mkdir(taken));
    ASSERT_TRUE(QFile::setPermissions(taken, QFileDevice::Permissions(0x7777)));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("XDG_RUNTIME_DIR");
    environment.insert("TMPDIR", temporary.path());
    process.setProcessEnvironment(environment);
    process.start(DORVANE_EXECUTABLE, {"--data", data.path()});
    QByteArray trace;
    const auto started = std::chrono::steady_clock::now();
    while (!trace.contains("runs only once") && process.state() != QProcess::NotRunning &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(30)) {
        process.waitForReadyRead(100);
        trace += process.readAllStandardError();
    }
    EXPECT_TRUE(trace.contains("Dorvane cannot make sure that it runs only once: " +
                               QFile::encodeName(taken) + " can be written by other users"))
        << trace.toStdString();
    // The box waits for the user; the program got no further.
    process.waitForFinished(1000);
    trace += process.readAllStandardError();
    EXPECT_FALSE(trace.contains("FORM CREATE")) << trace.toStdString();
    process.kill();
    process.waitForFinished(10'000);
    EXPECT_FALSE(QFile::exists(QDir(data.path()).filePath("dorvane.ini")));
}

TEST(DorvaneExecutableTest, ABadCommandLinePrintsTheUsageAndEndsWithCodeTwo) {
    const QList<QStringList> badLines = {
        {"--no-such-option"}, {"--tables", "0"}, {"--speed", "fast"}, {"--hands", "3"}};
    QTemporaryDir runtime;
    for (const QStringList& arguments : badLines) {
        std::unique_ptr<QProcess> run(startDorvane(arguments, runtime));
        ASSERT_TRUE(run->waitForFinished(30'000));
        EXPECT_EQ(run->exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run->readAllStandardError().contains("Usage"))
            << arguments.join(' ').toStdString();
    }
}

TEST(DorvaneExecutableTest, TheScreenshotsRunWritesEveryWindow) {
    QTemporaryDir pictures;
    QTemporaryDir runtime;
    std::unique_ptr<QProcess> run(
        startDorvane({"--screenshots", pictures.path(), "--speed", "6", "--seed", "4"}, runtime));
    ASSERT_TRUE(run->waitForFinished(300'000));
    EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    for (const char* name :
         {"MainWindow", "SettingsForm-HandSelection", "SettingsForm-Misc", "SelectPokersiteForm",
          "NickNameForm", "HandRanks", "SimTableWindow"}) {
        EXPECT_TRUE(QFile::exists(QDir(pictures.path()).filePath(QString(name) + ".png"))) << name;
    }
}
