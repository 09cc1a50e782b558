/*
 * Starts a fresh xprop process for each question and picks the answer out of the text it prints.
 * The helpers for a single window and those for the root window share one runner, and each then
 * parses its own property. Nothing is kept between calls, so a repeated call sees the current
 * state. A failed run and an unset property both end as an empty or zero result, which lets the
 * waiting functions simply ask again.
 */
#include "XProperties.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// waitForFinished also returns false when xprop cannot be started, so a missing program and a run
// over five seconds both give empty text.
QString xprop(const QStringList& arguments) {
    QProcess process;
    process.start("xprop", arguments);
    if (!process.waitForFinished(5000)) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString windowProperty(WId window, const QString& name) {
    return xprop({"-id", QString::number(window), name});
}

QList<WId> windowIds(const QString& text) {
    QList<WId> ids;
    static const QRegularExpression hex("0x[0-9a-fA-F]+");
    for (auto it = hex.globalMatch(text); it.hasNext();) {
        ids << static_cast<WId>(it.next().captured().toULongLong(nullptr, 16));
    }
    return ids;
}

} // namespace

// Cuts from the first quote to the last, so quotes inside the title stay in it.
QString windowName(WId window) {
    const QString text = windowProperty(window, "_NET_WM_NAME");
    const qsizetype start = text.indexOf('"');
    const qsizetype end = text.lastIndexOf('"');
    return start >= 0 && end > start ? text.mid(start + 1, end - start - 1) : QString();
}

QStringList allowedActions(WId window) {
    const QString text = windowProperty(window, "_NET_WM_ALLOWED_ACTIONS");
    const qsizetype equals = text.indexOf('=');
    if (equals < 0) {
        return {};
    }
    QStringList actions;
    for (const QString& action : text.mid(equals + 1).split(',')) {
        actions << action.trimmed();
    }
    return actions;
}

QString WindowState(WId window) {
    static const QRegularExpression state("window state: (\\w+)");
    const QRegularExpressionMatch match = state.match(windowProperty(window, "WM_STATE"));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString motifHints(WId window) {
    return windowProperty(window, "_MOTIF_WM_HINTS").trimmed();
}

std::optional<unsigned> motifFunctions(WId window) {
    const QString text = motifHints(window);
    const qsizetype equals = text.indexOf('=');
    if (equals < 0) {
        return std::nullopt;
    }
    const QStringList values = text.mid(equals + 1).split(',');
    bool read = false;
    // With "= 0x3, 0x3e, 0x7e" the flags are 3, bit 0 is set, and the result is 0x3e.
    const unsigned flags = values.value(0).trimmed().toUInt(&read, 16);
    if (!read || (flags & 1u) == 0 || values.size() < 2) {
        return std::nullopt; // functions not given: the window manager's defaults
    }
    return values[1].trimmed().toUInt(nullptr, 16);
}

bool hasIcon(WId window) {
    return windowProperty(window, "_NET_WM_ICON").contains("Icon (");
}

WId ActiveWindow() {
    const QList<WId> ids = windowIds(xprop({"-root", "_NET_ACTIVE_WINDOW"}));
    return ids.isEmpty() ? 0 : ids.first();
}

QList<WId> stackingOrder() {
    return windowIds(xprop({"-root", "_NET_CLIENT_LIST_STACKING"}));
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so it runs at least once even with a limit of
    // zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

bool waitUntilManaged(WId window) {
    return WaitUntil([window] { return !allowedActions(window).isEmpty(); });
}
