/*
 * Shows an update check in a dialog and lets the user cancel it. Each showing resets the dialog,
 * and its first activation starts a single-shot timer, whose timeout runs the check. The check
 * reports back through the dialog's own methods for gauge, texts, buttons and questions. While it
 * runs, m_checking turns attempts to close the dialog into cancel requests, so the dialog stays up
 * until the check has come to its end.
 */
#include "gui/update/NewVersionCheck.h"

#include "gui/base/AnsiQt.h"
#include "platform/MessageBox.h"
#include "ui_NewVersionCheck.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

// The check is handed this dialog before setupUi() has created the widgets, so it may call back
// only once it is run, not from its constructor.
TNewVersionCheck::TNewVersionCheck(UpdateLocations locations, const IniFile& settingsFile,
                                   IDownloader& downloader, IShell& shell, IMessageBox& messages,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::NewVersionCheck>()), m_messages(messages),
      m_check(std::move(locations), settingsFile, downloader, shell, *this),
      m_timer(new QTimer(this)) {
    m_ui->setupUi(this);
    m_timer->setObjectName("Timer_DownloadVC");
    m_timer->setInterval(kTimerInterval);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TNewVersionCheck::OnTimer_DownloadVC);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TNewVersionCheck::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TNewVersionCheck::UserCancelClick);
    // Confirm can be replaced by the owner; this default asks in a modal box. Any way of closing
    // the box other than Yes counts as no.
    Confirm = [this](const QString& question) {
        // The question's carriage returns are line breaks.
        QString shown = question;
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), shown,
                        QMessageBox::Yes | QMessageBox::No, this);
        return box.exec() == QMessageBox::Yes;
    };
}

TNewVersionCheck::~TNewVersionCheck() = default;

// Goes through closeEvent(), so the rule for a running check holds here as well.
void TNewVersionCheck::Button1Click() {
    close();
}

void TNewVersionCheck::UserCancelClick() {
    m_check.UserCancelClick();
}

void TNewVersionCheck::OnTimer_DownloadVC() {
    m_timer->stop();
    // Events are still handled during the call below, and the flag tells closeEvent(), reject()
    // and FormActivate() that they arrive in the middle of a check.
    m_checking = true;
    m_check.OnTimer_DownloadVC();
    m_checking = false;
}

void TNewVersionCheck::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The base class handles the event first, so the dialog's own activation is complete before the
// timer is started.
bool TNewVersionCheck::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return handled;
}

void TNewVersionCheck::FormShow() {
    m_ui->Label1->hide();
    placeOverActiveWindow();
    m_ui->Gauge1->setValue(0);
    // Has to come before the test below: with the flag left over from an earlier showing,
    // FormActivate() would return without starting the timer.
    m_activatedSinceShown = false;
    // Shown already active (no activation event follows).
    if (isActiveWindow()) {
        FormActivate();
    }
}

void TNewVersionCheck::FormActivate() {
    // Later activations (a message box of the dialog closing) start nothing.
    if (m_activatedSinceShown || m_checking) {
        return;
    }
    m_activatedSinceShown = true;
    // The check starts from the event loop, after the show or activation event has been dealt
    // with, not from inside its handler.
    m_timer->start();
}

void TNewVersionCheck::placeOverActiveWindow() {
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = screen != nullptr ? screen->geometry() : QRect();
    const QSize size = frameGeometry().size();
    // The dialog may itself be the active window by now, and centring it over itself would be
    // pointless.
    if (active != nullptr && active != this) {
        const QRect over = active->frameGeometry();
        // Centres over the active window: one at 100 that is 800 wide puts a 300 wide dialog at
        // 100 + 400 - 150 = 350.
        int left = over.left() + over.width() / 2 - size.width() / 2;
        int top = over.top() + over.height() / 2 - size.height() / 2;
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

void TNewVersionCheck::closeEvent(QCloseEvent* event) {
    // The close box during a download asks for the cancel; the dialog closes afterwards.
    if (m_checking) {
        m_check.UserCancelClick();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape arrives here without a close event, so the check has to be guarded here too.
// QDialog::closeEvent() also ends up here, but only when closeEvent() above has let it through.
void TNewVersionCheck::reject() {
    if (m_checking) {
        m_check.UserCancelClick();
        return;
    }
    QDialog::reject();
}

void TNewVersionCheck::SetGauge(int percent) {
    m_ui->Gauge1->setValue(percent);
}

void TNewVersionCheck::ShowStatus(const std::string& text) {
    m_ui->Label1->setText(FromAnsi(text));
    m_ui->Label1->show();
}

void TNewVersionCheck::SetCaption(const std::string& caption) {
    setWindowTitle(FromAnsi(caption));
}

// Both are set from one flag, so the OK and the cancel button swap places and are not offered
// together.
void TNewVersionCheck::ShowCancelButton(bool cancel) {
    m_ui->Button1->setVisible(!cancel);
    m_ui->Button2->setVisible(cancel);
}

void TNewVersionCheck::ShowMessage(const std::string& text) {
    m_messages.ShowMessage(text);
}

// With no Confirm set the answer is no.
bool TNewVersionCheck::AskYesNo(const std::string& question) {
    return Confirm && Confirm(FromAnsi(question));
}

void TNewVersionCheck::CloseDialog() {
    // Closed from inside the check, which is over by the time the event loop runs again.
    m_checking = false;
    // The flag must be down by now: done() may send a close event, which closeEvent() would
    // otherwise refuse.
    done(QDialog::Accepted);
}

void TNewVersionCheck::EndProgram() {
    if (ExitProgram) {
        ExitProgram();
    }
}
