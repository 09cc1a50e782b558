/*
 * Turns clicks in the setup window into calls on the presenter, and the presenter's answers into
 * changes of the window. The presenter holds the dialog as its view and calls back through
 * ShowControl, setInstallText and the methods after them, so the decisions lie there and only
 * widget work lies here. Every way of closing the dialog runs through closeEvent, which tells a
 * user's close from that of an already hidden window.
 */
#include "gui/setup/SetupDialog.h"

#include "ui_SetupDialog.h"

#include <QCloseEvent>

#include <utility>

SetupDialog::SetupDialog(IShell& shell, IMessageBox& messages, SetupAddresses addresses,
                         IPracticeTables* practice, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SetupDialog>()),
      m_presenter(shell, messages, std::move(addresses), *this, practice) {
    m_ui->setupUi(this);
    // In the install question's free lines, over the memo's place.
    m_practiceButton = new QPushButton(QString::fromLatin1(kSetupPracticeTables), this);
    m_practiceButton->setObjectName("PracticeTables");
    m_practiceButton->setGeometry(58, 78, 110, 23);
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
    // press the practice button.
    m_practiceButton->setAutoDefault(false);
    m_practiceButton->hide();
    connect(m_practiceButton, &QPushButton::clicked, this,
            [this] { m_presenter.practiceClicked(); });
    connect(m_ui->Button1, &QPushButton::clicked, this, &SetupDialog::onYesClicked);
    connect(m_ui->Button2, &QPushButton::clicked, this, &SetupDialog::onNoClicked);
    connect(m_ui->Button3, &QPushButton::clicked, this, &SetupDialog::onGoClicked);
    connect(m_ui->Button4, &QPushButton::clicked, this, &SetupDialog::onStartClicked);
    connect(m_ui->Button5, &QPushButton::clicked, this, &SetupDialog::onStartClicked);
    connect(m_ui->LinkForums, &QLabel::linkActivated, this,
            [this] { m_presenter.forumsClicked(); });
    // Comes last because the presenter may call back into ShowControl, which needs the form's
    // widgets and the practice button to exist.
    chooseOpeningState();
}

SetupDialog::~SetupDialog() = default;

std::string SetupDialog::clientPath() const {
    return m_presenter.clientPath();
}

void SetupDialog::chooseOpeningState() {
    m_presenter.chooseOpeningState();
}

void SetupDialog::onYesClicked() {
    m_presenter.yesClicked();
}

void SetupDialog::onNoClicked() {
    m_presenter.noClicked();
}

void SetupDialog::onGoClicked() {
    m_presenter.goClicked();
}

void SetupDialog::onStartClicked() {
    m_presenter.startClicked();
}

void SetupDialog::reject() {
    // Sends Escape through closeEvent, so that closedByUser is emitted for it too.
    close();
}

void SetupDialog::closeEvent(QCloseEvent* event) {
    // Not QDialog's handler, which would reject (and emit finished) on the way: closing
    // here is no answer to a question but the end of the program.
    const bool byUser = isVisible();
    event->accept();
    // Visibility was read before the close hides the window. After hideForGood it is false, so a
    // later close stays silent.
    if (byUser) {
        emit closedByUser();
    }
}

void SetupDialog::ShowControl(SetupControl control, bool visible) {
    // Stays null for a value outside the enumeration, which then changes nothing.
    QWidget* widget = nullptr;
    switch (control) {
    case SetupControl::InstallText:
        widget = m_ui->Memo1;
        break;
    case SetupControl::RoomChoice:
        widget = m_ui->RadioGroup1;
        break;
    case SetupControl::YesButton:
        widget = m_ui->Button1;
        break;
    case SetupControl::NoButton:
        widget = m_ui->Button2;
        break;
    case SetupControl::GoButton:
        widget = m_ui->Button3;
        break;
    case SetupControl::DoneButton:
        widget = m_ui->Button4;
        break;
    case SetupControl::StartButton:
        widget = m_ui->Button5;
        break;
    case SetupControl::PracticeButton:
        widget = m_practiceButton;
        break;
    }
    if (widget != nullptr) {
        widget->setVisible(visible);
    }
}

void SetupDialog::setInstallText(const std::string& text) {
    m_ui->Memo1->setPlainText(QString::fromLatin1(text));
}

void SetupDialog::openMainWindow() {
    // Calling an empty std::function would throw, so an unset callback is skipped.
    if (ShowMainWindow) {
        ShowMainWindow();
    }
}

void SetupDialog::hideForGood() {
    // Hiding sends no close event, so the program does not take it for its end.
    hide();
}

void SetupDialog::Close() {
    close();
}
