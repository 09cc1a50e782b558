// The unattended runs' press of the on/off button: once on every table panel whose title
// they accept, as a user switches autoplay on at a new table.
#pragma once

#include <QString>

#include <functional>

class QWidget;

void switchAutoplayOnNewPanels(QWidget& tableArea,
                               const std::function<bool(const QString& title)>& accept);
