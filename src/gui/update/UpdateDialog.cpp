/*
 * Lets the user watch, confirm and cancel an update check that can also deal with setup files.
 * Showing the dialog clears the last attempt, the first activation afterwards starts a short
 * timer, and the timer runs the check to its end in a single call. During that call the check
 * drives the dialog through its display and question methods. The buttons, the close box and
 * Escape can then only request a cancel.
 */
#include "gui/update/UpdateDialog.h"

#include "gui/base/AnsiQt.h"
#include "platform/MessageBox.h"
#include "ui_UpdateDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

// m_check keeps to the dialog as its display from here on, yet the labels and buttons exist only
// after setupUi(); the check must therefore not report anything while it is being constructed.
UpdateDialog::UpdateDialog(UpdateLocations locations, const IniFile& settingsFile,
                           IDownloader& downloader, ISetupFiles& setupFiles, IShell& shell,
                           IMessageBox& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::UpdateDialog>()), m_messages(messages),
      m_check(std::move(locations), settingsFile, downloader, setupFiles, shell, *this),
      m_timer(new QTimer(this)) {
    m_ui->setupUi(this);
    m_timer->setObjectName("Timer_DownloadVC");
    m_timer->setInterval(kTimerInterval);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &UpdateDialog::onCheckTimer);
    connect(m_ui->Button1, &QPushButton::clicked, this, &UpdateDialog::onOkClicked);
    connect(m_ui->Button2, &QPushButton::clicked, this, &UpdateDialog::onCancelClicked);
    // The default way of asking, open to replacement. The box runs its own event loop, so the
    // dialog can be activated again when it closes; onActivated() allows for that.
    Confirm = [this](const QString& question) {
        // The question's carriage returns are line breaks.
        QString shown = question;
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), shown,
                        QMessageBox::Yes | QMessageBox::No, this);
        return box.exec() == QMessageBox::Yes;
    };
}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::onOkClicked() {
    close();
}

void UpdateDialog::onCancelClicked() {
    // Only passes the wish on. The dialog stays open until the check itself ends or closes it.
    m_check.requestCancel();
}

void UpdateDialog::onCheckTimer() {
    m_timer->stop();
    // Raised for exactly the time of the check, unless closeDialog() lowers it earlier; lowering
    // it twice does no harm.
    m_checking = true;
    m_check.runCheck();
    m_checking = false;
}

void UpdateDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    resetForShowing();
}

// Activation is noticed here, after the normal handling, because a dialog just shown usually
// becomes active a little later.
bool UpdateDialog::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        onActivated();
    }
    return handled;
}

void UpdateDialog::resetForShowing() {
    // Every showing starts afresh: nothing of an earlier attempt is left on view.
    setWindowTitle(kCaption);
    showCancelButton(false);
    m_ui->Label1->clear();
    m_ui->Label1->hide();
    placeOverActiveWindow();
    m_ui->Gauge1->setValue(0);
    // Cleared before onActivated() can be called below, which would otherwise take this showing
    // for one already served.
    m_activatedSinceShown = false;
    // Shown already active (no activation event follows).
    if (isActiveWindow()) {
        onActivated();
    }
}

void UpdateDialog::onActivated() {
    // Later activations (a message box of the dialog closing) start nothing.
    if (m_activatedSinceShown || m_checking) {
        return;
    }
    // Set before the timer runs, so that a second activation in the meantime does not start the
    // interval again.
    m_activatedSinceShown = true;
    m_timer->start();
}

// Centres the dialog over the active window if the result fits the screen's size, and otherwise in
// the middle of the screen.
void UpdateDialog::placeOverActiveWindow() {
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = screen != nullptr ? screen->geometry() : QRect();
    const QSize size = frameGeometry().size();
    if (active != nullptr && active != this) {
        const QRect over = active->frameGeometry();
        int left = over.left() + over.width() / 2 - size.width() / 2;
        int top = over.top() + over.height() / 2 - size.height() / 2;
        // A dialog larger than the window under it can end up off the left edge: over a window at
        // 50 that is 200 wide, a 400 wide dialog gets 50 + 100 - 200 = -50 and is put at 50
        // instead. The top is treated likewise.
        if (left < 0) {
            left = over.left();
        }
        if (top < 0) {
            top = over.top();
        }
        if (left + size.width() <= screenArea.width() &&
            top + size.height() <= screenArea.height()) {
            move(left, top);
            return;
        }
    }
    move(screenArea.left() + (screenArea.width() - size.width()) / 2,
         screenArea.top() + (screenArea.height() - size.height()) / 2);
}

void UpdateDialog::closeEvent(QCloseEvent* event) {
    // The close box during a download asks for the cancel; the dialog closes afterwards.
    if (m_checking) {
        m_check.requestCancel();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// QDialog calls this directly for Escape, bypassing closeEvent(); without the test the dialog
// would vanish under a running check.
void UpdateDialog::reject() {
    if (m_checking) {
        m_check.requestCancel();
        return;
    }
    QDialog::reject();
}

void UpdateDialog::setGauge(int percent) {
    m_ui->Gauge1->setValue(percent);
}

// The label is hidden at each showing, so the first status text also has to bring it up.
void UpdateDialog::showStatus(const std::string& text) {
    m_ui->Label1->setText(fromAnsi(text));
    m_ui->Label1->show();
}

void UpdateDialog::setCaption(const std::string& caption) {
    setWindowTitle(fromAnsi(caption));
}

// One flag sets both buttons, which keeps exactly one of them on offer: cancel during the work, OK
// otherwise.
void UpdateDialog::showCancelButton(bool cancel) {
    m_ui->Button1->setVisible(!cancel);
    m_ui->Button2->setVisible(cancel);
}

void UpdateDialog::showMessage(const std::string& text) {
    m_messages.showMessage(text);
}

// An unset Confirm counts as a no, so nothing that needs consent goes ahead without an answer.
bool UpdateDialog::askYesNo(const std::string& question) {
    return Confirm && Confirm(fromAnsi(question));
}

void UpdateDialog::closeDialog() {
    // Closed from inside the check, which is over by the time the event loop runs again.
    m_checking = false;
    // Comes after the flag is lowered, as done() may raise a close event and closeEvent() ignores
    // those during a check.
    done(QDialog::Accepted);
}

// Ending the program is left to the owner's handler; with none set the request has no effect.
void UpdateDialog::endProgram() {
    if (ExitProgram) {
        ExitProgram();
    }
}
