/*
 * Gathers the frames that should stay uncovered and hands them to placeClear with the anchor's
 * frame, the window's size and the screen's available area. showBeside runs placeBeside first,
 * then ties the window to the anchor and shows it. For a window already visible, both skip the
 * placing.
 */
#include "gui/base/CompanionWindow.h"

#include "presenters/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

// QRect's right() and bottom() name the last pixel inside, so one is added to get exclusive edges:
// left 0 and width 100 give right() 99, and 100 here.
WindowRect toRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

} // namespace

void placeBeside(QWidget& window, const QWidget& anchor, const QWidget* mainWindow,
                 std::initializer_list<const QWidget*> alsoClear) {
    if (window.isVisible()) {
        return;
    }
    if (!window.testAttribute(Qt::WA_Resized)) {
        window.adjustSize();
    }
    std::vector<WindowRect> keepClear;
    const bool mainShowing = mainWindow != nullptr && mainWindow->isVisible();
    if (mainShowing && mainWindow != &anchor) {
        keepClear.push_back(toRect(mainWindow->frameGeometry()));
    }
    for (const QWidget* other : alsoClear) {
        if (other != nullptr && other != &window && other->isVisible()) {
            keepClear.push_back(toRect(other->frameGeometry()));
        }
    }
    const QScreen* screen = mainShowing ? mainWindow->screen() : anchor.screen();
    const WindowCorner corner =
        placeClear(toRect(anchor.frameGeometry()), window.width(), window.height(),
                   toRect(screen->availableGeometry()), keepClear);
    window.move(corner.Left, corner.Top);
}

void showBeside(QWidget& window, QWidget& anchor, const QWidget* mainWindow,
                std::initializer_list<const QWidget*> alsoClear) {
    if (!window.isVisible()) {
        placeBeside(window, anchor, mainWindow, alsoClear);
        // A window of the anchor's own, for the window manager: stacked in front of it.
        window.winId();
        // winId() makes Qt create the native window; until then windowHandle() can be null.
        anchor.winId();
        window.windowHandle()->setTransientParent(anchor.windowHandle());
    }
    window.show();
    window.raise();
    window.activateWindow();
}
