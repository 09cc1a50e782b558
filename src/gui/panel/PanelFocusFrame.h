// The dotted frame around a table panel that holds the keyboard's focus. It shows only once
// the keyboard has moved the focus in the window (Tab, Shift+Tab, a shortcut), as desktops
// hide focus cues from a mouse user; a panel focused by the mouse or by the program before
// then keeps its look. It lies over the panel's edge pixels and lets the mouse through.
#pragma once

#include <QWidget>

class PanelFocusFrame : public QWidget {
public:
    // Watches the panel's focus; a child of the panel, destroyed with it.
    explicit PanelFocusFrame(QWidget* panel);

    // Whether the window's focus cues show: set by the first focus the keyboard moved there.
    static bool windowShowsFocusCues(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_panel;
};
