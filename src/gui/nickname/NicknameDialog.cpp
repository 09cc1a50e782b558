/*
 * Asks for a nickname in a non-modal tool window and passes the typed text to a presenter that
 * decides whether it can be saved. Caption and label are held in members and reach the widgets in
 * showEvent(), so they have to be set before the window is shown. A refused save leaves the window
 * open.
 */
#include "gui/nickname/NicknameDialog.h"

#include "ui_NicknameDialog.h"

#include "gui/base/AnsiQt.h"

#include <QKeyEvent>
#include <QShowEvent>

#include <optional>

NicknameDialog::NicknameDialog(NicknameStore& nicknames, IMessageBox& messages, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_ui(std::make_unique<Ui::NicknameDialog>()),
      m_presenter(nicknames, messages) {
    m_ui->setupUi(this);
    connect(m_ui->Button1, &QPushButton::clicked, this, &NicknameDialog::onSaveClicked);
    // The designed place; the form's own geometry in the .ui sets only its size.
    move(193, 198);
    // Until told otherwise the window shows its designed texts.
    m_caption = windowTitle();
    m_label = m_ui->Label1->text();
}

NicknameDialog::~NicknameDialog() = default;

bool NicknameDialog::isShowing() const {
    return isVisible();
}

// Both texts arrive in the ANSI code page and are converted before show(), whose show event puts
// them on the widgets.
void NicknameDialog::Show(const std::string& caption, const std::string& label) {
    pSetCaption(fromAnsi(caption));
    pSetLabel(fromAnsi(label));
    show();
}

void NicknameDialog::Repaint() {
    repaint();
}

void NicknameDialog::pSetCaption(const QString& text) {
    m_caption = text;
}

void NicknameDialog::pSetLabel(const QString& text) {
    m_label = text;
}

void NicknameDialog::showTexts() {
    setWindowTitle(m_caption);
    m_ui->Label1->setText(m_label);
    // The label grows with a longer text instead of cutting it off.
    m_ui->Label1->adjustSize();
}

void NicknameDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showTexts();
}

// A plain QWidget has no default button, so Enter clicks Button1 here and takes the same path as
// the mouse.
void NicknameDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_ui->Button1->click();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void NicknameDialog::onSaveClicked() {
    bool representable = true;
    // A text with characters outside the ANSI code page reaches the presenter as nullopt, not as
    // an altered nickname.
    const std::string typed = ToAnsi(m_ui->Edit1->text(), &representable);
    if (!m_presenter.save(representable ? std::optional(typed) : std::nullopt)) {
        return;
    }
    hide();
    close();
}
