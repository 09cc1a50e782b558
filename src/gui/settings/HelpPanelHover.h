// Fills a help panel with the lines of the element under the pointer and empties it over
// anything else, following the Enter and Leave events of the watched widgets.
#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

class QPlainTextEdit;
class QWidget;

class HelpPanelHover : public QObject {
    Q_OBJECT

public:
    explicit HelpPanelHover(QPlainTextEdit& panel, QObject* parent = nullptr);

    // Watches the window and every widget inside it (popups and other windows excepted);
    // those without lines of their own empty the panel.
    void watch(QWidget& window);
    void setLines(const QWidget& element, const QStringList& lines);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLinesOf(const QWidget* underPointer);

    QPlainTextEdit& m_panel;
    QHash<const QWidget*, QStringList> m_lines;
};
