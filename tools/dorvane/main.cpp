// dorvane: the desktop program, on the simulated poker room's desktop.
#include "DesktopRun.h"

#include "gui/mainwindow/SingleInstanceGuard.h"
#include "platform/SystemBackend.h"
#include "presenters/ProgramOptions.h"
#include "presenters/RunDataFolder.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>

namespace {
constexpr const char* kNoGuardMessage =
    "Dorvane cannot make sure that it runs only once: %1. It does not start, so that two "
    "of it never act on the same tables.";
} // namespace

int main(int argc, char** argv) {
    const auto parsed = parseProgramOptions(ProgramKind::LinuxDesktop, argc, argv);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        (usage->Help ? std::cout : std::cerr) << usage->Message;
        return usageExitCode(*usage);
    }
    const auto& options = std::get<ProgramOptions>(parsed);

    QApplication application(argc, argv);
    // Only the name: a display name would be appended to every window title.
    QApplication::setApplicationName("Dorvane");

    // One running instance per program file. The unattended runs (--script, --screenshots)
    // work beside a running instance, so they neither ask nor answer.
    std::unique_ptr<SingleInstanceGuard> guard;
    if (!isUnattended(options)) {
        guard = std::make_unique<SingleInstanceGuard>(QApplication::applicationFilePath());
        if (guard->anotherInstanceRuns(QApplication::arguments())) {
            return 0;
        }
        // Without the guard a second start would run beside this one and both would act on
        // the same tables: the user is told, and nothing starts.
        if (!guard->listen()) {
            const QString message = QString(kNoGuardMessage).arg(guard->Error());
            std::cerr << "dorvane: " << message.toStdString() << '\n';
            QMessageBox::critical(nullptr, "Dorvane", message);
            return 1;
        }
    }
    try {
        return runDesktop(options, guard.get());
    } catch (const std::exception& error) {
        std::cerr << "dorvane: " << error.what() << '\n';
        return 1;
    }
}
