#include "gui/base/CompanionWindow.h"

#include "presenters/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

WindowRect toRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

} // namespace

void ShowBeside(QWidget& window, QWidget& anchor) {
    if (!window.isVisible()) {
        if (!window.testAttribute(Qt::WA_Resized)) {
            window.adjustSize();
        }
        const WindowCorner corner =
            PlaceBeside(toRect(anchor.frameGeometry()), window.width(), window.height(),
                        toRect(anchor.screen()->availableGeometry()));
        window.move(corner.Left, corner.Top);
        // A window of the anchor's own, for the window manager: stacked in front of it.
        window.winId();
        anchor.winId();
        window.windowHandle()->setTransientParent(anchor.windowHandle());
    }
    window.show();
    window.raise();
    window.activateWindow();
}
