// The on-screen window of one simulated table: the felt with seats, board and pot, the
// dealer chat, and the action buttons the room offers the user on their turn. It only shows
// the room's snapshots and passes the user's clicks and closing on to the room.
#pragma once

#include "sim/PokerRoom.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class SimTableWindow;
}

class SimTableWindow : public QWidget {
    Q_OBJECT

public:
    // How much of the chat page's end the window shows: this many characters of its HTML
    // when it shows the page afresh, then at most this many lines as lines are appended.
    static constexpr std::size_t kChatChars = 4000;
    static constexpr int kChatLines = 100;

    SimTableWindow(PokerRoom& room, int tableId, QWidget* parent = nullptr);
    ~SimTableWindow() override;

    int TableId() const { return m_tableId; }

    // Shows a snapshot of the table. Nothing is redrawn when the snapshot shows what is
    // already shown; the chat is read from the room only when lines were written to it, and
    // while the window is hidden or minimised only once it is on screen again.
    void showView(const TableView& view);
    // Puts the window at the top left of the table's screen rectangle, kept on the screen.
    void placeOnScreen(const WindowRect& rect);
    // Restores the window when minimised, raises and activates it, as a switch to a window
    // does; counted, since a window system need not activate it. While one of Dorvane's own
    // windows is active (the user may be typing in it) the table is raised, not activated.
    void bringToFront();
    // Minimises or restores the window as the room says it is.
    void ShowMinimized(bool minimized);
    int timesBroughtToFront() const { return m_broughtToFront; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void act(MoveKind kind);
    void showActions(const TableView& view);
    bool onScreen() const;
    // Brings the chat up to date: appends the lines written since, or shows the page's end
    // afresh when the page forgot the part shown.
    void showChat();
    // Draws what came while the window was not on screen.
    void catchUp();

    std::unique_ptr<Ui::SimTableWindow> m_ui;
    PokerRoom& m_room;
    const int m_tableId;
    std::optional<TableView> m_shown;
    std::optional<std::uint64_t> m_chatLines; // the chat shown was read after these lines
    std::optional<std::uint64_t> m_chatEnd;   // the page's character number the view ends at
    bool m_chatBehind = false;                // lines came while the window was not on screen
    bool m_feltBehind = false;                // so did a change of the felt
    int m_broughtToFront = 0;
    // The Dorvane window that had the keyboard when the table was raised over it, until the
    // window manager has done with the raise.
    QPointer<QWidget> m_keyboardOwner;
    QElapsedTimer m_raisedOver;
};
