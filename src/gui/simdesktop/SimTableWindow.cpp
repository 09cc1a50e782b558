// A simulated table's window: showing snapshots, the action buttons and the chat.
#include "gui/simdesktop/SimTableWindow.h"

#include "gui/base/AnsiQt.h"
#include "gui/base/KeyboardFocus.h"
#include "gui/base/SeparateClient.h"
#include "gui/simdesktop/ChatDisplay.h"
#include "sim/ChatLine.h"
#include "ui_SimTableWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

bool sameSeat(const SeatView& a, const SeatView& b) {
    return a.Name == b.Name && a.Stack == b.Stack && a.StreetBet == b.StreetBet &&
           a.IsHero == b.IsHero && a.SittingOut == b.SittingOut && a.Dealt == b.Dealt &&
           a.Folded == b.Folded && a.AllIn == b.AllIn;
}

// Whether two snapshots look the same on the felt, in the caption and in the buttons.
bool sameDisplay(const TableView& a, const TableView& b) {
    return a.Open == b.Open && a.Title == b.Title && a.HandNumber == b.HandNumber &&
           a.HandRunning == b.HandRunning && a.CurrentStreet == b.CurrentStreet &&
           a.Board == b.Board && a.Pot == b.Pot && a.Button == b.Button && a.ToAct == b.ToAct &&
           a.HeroSeat == b.HeroSeat && a.HeroDealt == b.HeroDealt && a.HeroCards == b.HeroCards &&
           a.HeroToAct == b.HeroToAct && a.HeroCanCheck == b.HeroCanCheck &&
           a.HeroToCall == b.HeroToCall &&
           std::equal(a.seats.begin(), a.seats.end(), b.seats.begin(), b.seats.end(), sameSeat);
}

// The room counts tournament tables in chips; their names say so.
bool playsForChips(const TableView& view) {
    return view.TableName.rfind("Tournament", 0) == 0;
}

} // namespace

SimTableWindow::SimTableWindow(PokerRoom& room, int tableId, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::SimTableWindow>()), m_room(room),
      m_tableId(tableId) {
    m_ui->setupUi(this);
    QIcon roomIcon;
    for (const int size : {16, 32, 64}) {
        roomIcon.addFile(QStringLiteral(":/icons/simroom-%1.png").arg(size), QSize(size, size));
    }
    setWindowIcon(roomIcon);
    // Stacked by the window manager as the client program's window it stands for.
    showAsSeparateClient(*this);
    // CDPoker writes its lines as paragraphs; shown without gaps, like the Mansion lines.
    m_ui->ChatView->document()->setDefaultStyleSheet(
        QStringLiteral("p { margin-top: 0; margin-bottom: 0; }"));
    // The oldest lines go as new ones come; no undo history is kept.
    m_ui->ChatView->document()->setMaximumBlockCount(kChatLines);
    connect(m_ui->FoldButton, &QPushButton::clicked, this, [this] { act(MoveKind::Fold); });
    connect(m_ui->CheckButton, &QPushButton::clicked, this, [this] { act(MoveKind::Check); });
    connect(m_ui->CallButton, &QPushButton::clicked, this, [this] { act(MoveKind::Call); });
    connect(m_ui->BetButton, &QPushButton::clicked, this, [this] { act(MoveKind::Bet); });
    connect(m_ui->RaiseButton, &QPushButton::clicked, this, [this] { act(MoveKind::Raise); });
}

SimTableWindow::~SimTableWindow() = default;

void SimTableWindow::showView(const TableView& view) {
    if (!m_shown || !sameDisplay(*m_shown, view)) {
        setWindowTitle(fromAnsi(view.Title));
        showActions(view);
        // A felt nobody sees is not drawn; it catches up when shown, as the chat does.
        if (onScreen()) {
            m_ui->Felt->showView(view, playsForChips(view));
        } else {
            m_feltBehind = true;
        }
    }
    m_shown = view;
    if (!m_chatLines || *m_chatLines != view.ChatLines) {
        m_chatLines = view.ChatLines;
        // A window nobody sees is not laid out line by line; it catches up when shown.
        if (onScreen()) {
            showChat();
        } else {
            m_chatBehind = true;
        }
    }
}

bool SimTableWindow::onScreen() const {
    return isVisible() && !isMinimized();
}

void SimTableWindow::showActions(const TableView& view) {
    // CDPoker tables are only watched: they never offer the user a move.
    const bool turn = view.Open && view.Site == TableSite::Mansion && view.HeroToAct;
    const bool check = turn && view.HeroCanCheck;
    const bool call = turn && !view.HeroCanCheck;
    if (call) {
        m_ui->CallButton->setText(QStringLiteral("Call %1").arg(
            fromAnsi(formatAmount(view.HeroToCall, playsForChips(view)))));
    }
    m_ui->FoldButton->setVisible(turn);
    m_ui->CheckButton->setVisible(check);
    m_ui->BetButton->setVisible(check);
    m_ui->CallButton->setVisible(call);
    m_ui->RaiseButton->setVisible(call);
}

void SimTableWindow::showChat() {
    m_chatBehind = false;
    const ChatUpdate update = m_room.chatSince(m_tableId, m_chatEnd, kChatChars);
    QTextDocument* chat = m_ui->ChatView->document();
    if (update.Whole) {
        m_ui->ChatView->setHtml(chatDisplayHtml(update.Html));
    } else if (!update.Html.empty()) {
        // Each line is a block of its own: the new ones start a block after the last.
        QTextCursor end(chat);
        end.movePosition(QTextCursor::End);
        // One edit: the document is laid out once for the new block and its lines.
        end.beginEditBlock();
        if (!chat->isEmpty()) {
            end.insertBlock();
        }
        end.insertHtml(chatDisplayHtml(update.Html));
        end.endEditBlock();
    }
    m_chatEnd = update.End;
    QScrollBar* bar = m_ui->ChatView->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void SimTableWindow::catchUp() {
    if (m_feltBehind && m_shown) {
        m_feltBehind = false;
        m_ui->Felt->showView(*m_shown, playsForChips(*m_shown));
    }
    if (m_chatBehind) {
        showChat();
    }
}

void SimTableWindow::act(MoveKind kind) {
    // The buttons go at once so that a second click cannot land on a turn that is over; the
    // next snapshot shows them again if the turn is still open.
    m_ui->FoldButton->hide();
    m_ui->CheckButton->hide();
    m_ui->CallButton->hide();
    m_ui->BetButton->hide();
    m_ui->RaiseButton->hide();
    m_shown.reset();
    // A raise of 0 is the minimum raise.
    m_room.UserAct(m_tableId, Move{kind, 0});
}

void SimTableWindow::placeOnScreen(const WindowRect& rect) {
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) {
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    // The room stacks its tables from the top left, where Dorvane's own main window stands
    // (226, 192); shifted right, the tables leave it in sight.
    constexpr int kClearOfMainWindow = 400;
    const int x = std::clamp(rect.Left + kClearOfMainWindow, available.left(),
                             std::max(available.left(), available.right() + 1 - width()));
    const int y = std::clamp(rect.Top, available.top(),
                             std::max(available.top(), available.bottom() + 1 - height()));
    move(x, y);
}

void SimTableWindow::bringToFront() {
    ++m_broughtToFront;
    ShowMinimized(false);
    // Raised above every window, Dorvane's own among them, but a Dorvane window the user is
    // typing in keeps the keyboard, as the Windows program does it: no keystroke meant for a
    // settings field lands on the table. A click on the table takes the keyboard there.
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || qobject_cast<SimTableWindow*>(active) != nullptr) {
        m_keyboardOwner = nullptr;
        activateWindow();
    } else {
        // Some window managers (xfwm4) give the keyboard to a window they raise; it goes back
        // to the Dorvane window when the table becomes active (see changeEvent).
        m_keyboardOwner = active;
        m_raisedOver.start();
    }
    raise();
}

void SimTableWindow::ShowMinimized(bool minimized) {
    if (minimized == isMinimized()) {
        return;
    }
    setWindowState(minimized ? (windowState() | Qt::WindowMinimized)
                             : (windowState() & ~Qt::WindowMinimized));
}

void SimTableWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The user minimised or restored the window through the window manager: the room keeps
    // the state, as the client's own window would.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_keyboardOwner) {
        // Only the window manager's answer to the raise, not a click of the user's later on.
        constexpr qint64 kRaiseAnswerMs = 1000;
        QWidget* owner = m_keyboardOwner;
        m_keyboardOwner = nullptr;
        if (m_raisedOver.elapsed() < kRaiseAnswerMs) {
            giveKeyboardTo(*owner);
        }
    }
    if (event->type() == QEvent::WindowStateChange) {
        m_room.setTableMinimized(m_tableId, isMinimized());
        if (onScreen()) {
            catchUp();
        }
    }
}

void SimTableWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!isMinimized()) {
        catchUp();
    }
    // A hidden window's chat has no layout, so its scroll range is known only once shown.
    QTimer::singleShot(0, this, [this] {
        QScrollBar* bar = m_ui->ChatView->verticalScrollBar();
        bar->setValue(bar->maximum());
    });
}

void SimTableWindow::closeEvent(QCloseEvent* event) {
    // The user closed the table; the room opens another one later.
    m_room.closeTable(m_tableId);
    event->accept();
}
