// The screen-saver block over the desktop's ScreenSaver service: a private session bus
// started by the test, with a stand-in service on it. (Without a bus: its own program, as
// the session bus is chosen once per process.)
#include "gui/mainwindow/ScreenSaverInhibitor.h"

#include <QDBusConnection>
#include <QObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

class ScreenSaverStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::vector<QString> Applications;
    std::vector<std::uint32_t> Released;

public slots:
    uint Inhibit(const QString& application, const QString& /*reason*/) {
        Applications.push_back(application);
        return 41 + static_cast<uint>(Applications.size());
    }
    void UnInhibit(uint cookie) { Released.push_back(cookie); }
};

// A session bus of the test's own; it ends with the test.
struct PrivateSessionBus {
    PrivateSessionBus() {
        Daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (Daemon.waitForReadyRead(10'000)) {
            Address = QString::fromUtf8(Daemon.readLine().trimmed());
        }
    }
    ~PrivateSessionBus() {
        Daemon.kill();
        Daemon.waitForFinished(5'000);
    }
    QProcess Daemon;
    QString Address;
};

} // namespace

TEST(ScreenSaverInhibitorTest, HoldsOneBlockWhileInhibitingAndReleasesIt) {
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.Address.isEmpty()) << "dbus-daemon did not start";
    // Before the first use of the session bus in this process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.Address.toUtf8());
    QDBusConnection session = QDBusConnection::sessionBus();
    ASSERT_TRUE(session.isConnected());
    ScreenSaverStandIn service;
    ASSERT_TRUE(session.registerObject("/org/freedesktop/ScreenSaver", &service,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(session.registerService("org.freedesktop.ScreenSaver"));

    {
        ScreenSaverInhibitor inhibitor;
        inhibitor.Inhibit();
        inhibitor.Inhibit(); // held once
        EXPECT_TRUE(inhibitor.isInhibiting());
        ASSERT_EQ(service.Applications.size(), 1u);
        EXPECT_EQ(service.Applications[0], "Dorvane");
        inhibitor.Release();
        EXPECT_FALSE(inhibitor.isInhibiting());
        EXPECT_EQ(service.Released, std::vector<std::uint32_t>({42}));
        inhibitor.Inhibit();
    }
    // Going away releases the block it holds.
    EXPECT_EQ(service.Released, std::vector<std::uint32_t>({42, 43}));
}

#include "ScreenSaverInhibitorTest.moc"
