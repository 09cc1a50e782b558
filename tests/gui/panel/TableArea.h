// A stand-in for the main window's table area: 150 pixels wide with a lowered 1-pixel frame,
// taller than a few panels so that stacking from the top shows.
#pragma once

#include <QApplication>
#include <QFrame>
#include <QLayout>

#include <memory>

inline std::unique_ptr<QFrame> makeTableArea() {
    auto area = std::make_unique<QFrame>();
    area->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    area->setLineWidth(1);
    area->setFixedSize(150, 200);
    return area;
}

// Lets the pending layout requests run, so geometry reads back as it is shown.
inline void settle(QWidget& top) {
    for (int round = 0; round < 3; ++round) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        if (top.layout() != nullptr) {
            top.layout()->activate();
        }
    }
}
