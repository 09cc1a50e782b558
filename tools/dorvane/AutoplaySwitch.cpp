#include "AutoplaySwitch.h"

#include "gui/panel/ColorPanel.h"

#include <QToolButton>

void switchAutoplayOnNewPanels(QWidget& tableArea,
                               const std::function<bool(const QString& title)>& accept) {
    for (QWidget* panel : tableArea.findChildren<QWidget*>("Panel")) {
        auto* title = panel->findChild<ColorPanel*>("TitleLabel");
        auto* onOff = panel->findChild<QToolButton*>("OnOffButton");
        // The mark sits on the button itself: a new panel may reuse a removed one's address.
        if (title == nullptr || onOff == nullptr || onOff->property("switchedOn").toBool() ||
            !accept(title->caption())) {
            continue;
        }
        onOff->setProperty("switchedOn", true);
        onOff->click();
    }
}
