#include "gui/settings/SettingsDialog.h"

#include "ui_SettingsDialog.h"

#include "gui/base/AnsiQt.h"
#include "gui/base/CompanionWindow.h"
#include "gui/base/WindowButtons.h"
#include "gui/settings/HelpPanelHover.h"
#include "gui/settings/KeepChartWindow.h"
#include "gui/settings/RankChart.h"
#include "platform/MessageBox.h"
#include "presenters/ControlFeedback.h"
#include "settings/NicknameStore.h"
#include "settings/SettingsDialogModel.h"
#include "settings/SettingsForm.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QWindow>

#include <array>
#include <string_view>

namespace {

template <std::size_t N>
void fillList(QComboBox& list, const std::array<std::string_view, N>& entries) {
    for (const std::string_view entry : entries) {
        list.addItem(fromAnsi(entry));
    }
}

} // namespace

SettingsDialog::SettingsDialog(SettingsDialogModel& model, NicknameStore& nicknames,
                               IMessageBox& messages, RankChart& handRanks, NumberFormat format,
                               QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SettingsDialog>()), m_model(model),
      m_nicknames(nicknames), m_messages(messages), m_rankChart(handRanks), m_format(format),
      m_keepChart(std::make_unique<KeepChartWindow>(format)) {
    m_ui->setupUi(this);
    prepareControls(format);
    prepareHelp();
    connectControls();
    m_presenter.showValues(m_model.values());
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::prepareControls(NumberFormat format) {
    // The dialog is left only through "Save / Close": a title bar without buttons.
    removeTitleBarButtons(*this);
    fillList(*m_ui->dd_suitedhighcard, kHighCardListEntries);
    fillList(*m_ui->dd_suitedkicker, kKickerListEntries);
    fillList(*m_ui->dd_connhighcard, kHighCardListEntries);
    fillList(*m_ui->dd_conngap, kGapListEntries);
    fillList(*m_ui->dd_pocket, kPocketListEntries);
    m_ui->TrackBar1->setRange(kMinHandStrengthLow, kMinHandStrengthHigh);
    m_strengthCaption = new QLabel(m_ui->GroupBox1);
    m_strengthCaption->setObjectName("TrackBar1Value");
    m_ui->GroupBox1->installEventFilter(this);
    m_ui->respmin->setRules(kResponseMinBounds, format);
    m_ui->respmax->setRules(kResponseMaxBounds, format);
    m_ui->DelayPreFlop->setRules(kRefreshDelayBounds, format);
    m_ui->DelayPostFlop->setRules(kRefreshDelayBounds, format);
    m_ui->respmin->ValueInForce = [this] { return m_model.InForce().ResponseMin; };
    m_ui->respmax->ValueInForce = [this] { return m_model.InForce().ResponseMax; };
    m_ui->DelayPreFlop->ValueInForce = [this] { return m_model.InForce().RefreshPreFlop; };
    m_ui->DelayPostFlop->ValueInForce = [this] { return m_model.InForce().RefreshPostFlop; };
    Confirm = [this](const QString& question) {
        return QMessageBox::question(this, QApplication::applicationDisplayName(), question,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
}

void SettingsDialog::prepareHelp() {
    m_help = new HelpPanelHover(*m_ui->HelpText, this);
    for (const SettingsHelpTopic& topic : settingsHelpTopics()) {
        QStringList lines;
        for (const std::string_view line : topic.Lines) {
            lines << fromAnsi(line);
        }
        for (const std::string_view name : topic.Elements) {
            if (const auto* element = findChild<QWidget*>(fromAnsi(name))) {
                m_help->setLines(*element, lines);
            }
        }
    }
    m_help->watch(*this);
}

void SettingsDialog::connectControls() {
    connect(m_ui->Button1, &QPushButton::clicked, this, &SettingsDialog::onSaveAndClose);
    connect(m_ui->Button2, &QPushButton::clicked, this, &SettingsDialog::onResetNicknames);
    connect(m_ui->Button3, &QPushButton::clicked, this, &SettingsDialog::onDefaultSettings);
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &SettingsDialog::onShowRanks);
    connect(m_ui->KeepChartButton, &QPushButton::clicked, this, &SettingsDialog::onKeepChart);
    connect(m_ui->KeepOnTop, &QCheckBox::clicked, this, [this](bool on) {
        if (KeepOnTopChanged) {
            KeepOnTopChanged(on);
        }
    });
    connect(m_ui->TrackBar1, &QSlider::sliderMoved, this, &SettingsDialog::trackBar1Moved);
    connect(m_ui->TrackBar1, &QSlider::sliderReleased, this, [] { QToolTip::hideText(); });

    connect(m_ui->TrackBar1, &QSlider::valueChanged, this, &SettingsDialog::controlChanged);
    connect(m_ui->TrackBar1, &QSlider::valueChanged, this, &SettingsDialog::showStrengthCaption);
    for (QCheckBox* box :
         {m_ui->cbox_suited1, m_ui->cbox_suited2, m_ui->cbox_conn1, m_ui->cbox_pocket}) {
        connect(box, &QCheckBox::toggled, this, &SettingsDialog::controlChanged);
    }
    for (QComboBox* list : {m_ui->dd_suitedhighcard, m_ui->dd_suitedkicker, m_ui->dd_connhighcard,
                            m_ui->dd_conngap, m_ui->dd_pocket}) {
        connect(list, &QComboBox::currentIndexChanged, this, &SettingsDialog::controlChanged);
    }
    for (DecimalField* field :
         {m_ui->respmin, m_ui->respmax, m_ui->DelayPreFlop, m_ui->DelayPostFlop}) {
        connect(field, &QLineEdit::textChanged, this, &SettingsDialog::controlChanged);
        connect(field, &DecimalField::settled, this,
                [this, field](const QString& note) { showFieldNote(*field, note); });
    }
}

void SettingsDialog::showKeepOnTop(bool on) {
    m_ui->KeepOnTop->setChecked(on);
}

void SettingsDialog::showStrengthCaption(int position) {
    m_strengthCaption->setText(fromAnsi(minHandStrengthCaption(position)));
    placeStrengthCaption();
}

void SettingsDialog::placeStrengthCaption() {
    // On the group's title line, right-aligned: the dialog's fixed size leaves no room for
    // a line of its own.
    m_strengthCaption->adjustSize();
    const QWidget& group = *m_ui->GroupBox1;
    m_strengthCaption->move(group.width() - m_strengthCaption->width() - 6, 0);
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->GroupBox1 && event->type() == QEvent::Resize) {
        placeStrengthCaption();
    }
    return QDialog::eventFilter(watched, event);
}

void SettingsDialog::showFieldNote(const DecimalField& field, const QString& note) {
    // The last field the rules changed keeps its note until it settles unchanged.
    if (!note.isEmpty()) {
        m_noteField = &field;
        m_ui->NumberFieldNote->setText(fromAnsi(numberFieldCaption(ToAnsi(field.objectName()))) +
                                       ": " + note);
    } else if (m_noteField == &field) {
        m_noteField = nullptr;
        m_ui->NumberFieldNote->clear();
    }
}

void SettingsDialog::onSaveAndClose() {
    if (m_presenter.saveAndClose()) {
        hide();
    }
}

void SettingsDialog::onResetNicknames() {
    if (!Confirm || !Confirm(fromAnsi(kForgetNicknameQuestion))) {
        return;
    }
    const std::string refused = forgetNickname(m_nicknames);
    if (!refused.empty()) {
        m_messages.showMessage(refused);
    }
}

void SettingsDialog::onDefaultSettings() {
    m_presenter.defaultSettings();
}

void SettingsDialog::onShowRanks() {
    showBeside(m_rankChart, *this, m_mainWindow, {m_keepChart.get()});
}

void SettingsDialog::hideEvent(QHideEvent* event) {
    m_keepChart->close();
    QDialog::hideEvent(event);
}

void SettingsDialog::onKeepChart() {
    showKeptHands();
    showBeside(*m_keepChart, *this, m_mainWindow, {&m_rankChart});
}

void SettingsDialog::showKeptHands() {
    // A field being typed keeps the value in force, as the monitors see it.
    m_keepChart->showSettings(
        playSettingsFromValues(m_model.values(), m_format, currentPlaySettings()));
}

void SettingsDialog::trackBar1Moved(int position) {
    // The position above the handle while it is dragged.
    QSlider& slider = *m_ui->TrackBar1;
    const int x = QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), position,
                                                  slider.width());
    QToolTip::showText(slider.mapToGlobal(QPoint(x, 0)), QString::number(position), &slider);
}

void SettingsDialog::putValues(const SettingsValues& values) {
    m_ui->TrackBar1->setValue(values.TrackBar1);
    showStrengthCaption(values.TrackBar1);
    m_ui->cbox_suited1->setChecked(values.cbox_suited1);
    m_ui->cbox_suited2->setChecked(values.cbox_suited2);
    m_ui->cbox_conn1->setChecked(values.cbox_conn1);
    m_ui->cbox_pocket->setChecked(values.cbox_pocket);
    m_ui->dd_suitedhighcard->setCurrentIndex(values.dd_suitedhighcard);
    m_ui->dd_suitedkicker->setCurrentIndex(values.dd_suitedkicker);
    m_ui->dd_connhighcard->setCurrentIndex(values.dd_connhighcard);
    m_ui->dd_conngap->setCurrentIndex(values.dd_conngap);
    m_ui->dd_pocket->setCurrentIndex(values.dd_pocket);
    m_ui->respmin->putText(fromAnsi(values.respmin));
    m_ui->respmax->putText(fromAnsi(values.respmax));
    m_ui->DelayPreFlop->putText(fromAnsi(values.DelayPreFlop));
    m_ui->DelayPostFlop->putText(fromAnsi(values.DelayPostFlop));
}

SettingsValues SettingsDialog::shownValues() const {
    SettingsValues values;
    values.TrackBar1 = m_ui->TrackBar1->value();
    values.cbox_suited1 = m_ui->cbox_suited1->isChecked();
    values.cbox_suited2 = m_ui->cbox_suited2->isChecked();
    values.cbox_conn1 = m_ui->cbox_conn1->isChecked();
    values.cbox_pocket = m_ui->cbox_pocket->isChecked();
    values.dd_suitedhighcard = m_ui->dd_suitedhighcard->currentIndex();
    values.dd_suitedkicker = m_ui->dd_suitedkicker->currentIndex();
    values.dd_connhighcard = m_ui->dd_connhighcard->currentIndex();
    values.dd_conngap = m_ui->dd_conngap->currentIndex();
    values.dd_pocket = m_ui->dd_pocket->currentIndex();
    values.respmin = ToAnsi(m_ui->respmin->text());
    values.respmax = ToAnsi(m_ui->respmax->text());
    values.DelayPreFlop = ToAnsi(m_ui->DelayPreFlop->text());
    values.DelayPostFlop = ToAnsi(m_ui->DelayPostFlop->text());
    return values;
}

void SettingsDialog::valuesChanged() {
    if (m_keepChart->isVisible()) {
        showKeptHands();
    }
}

void SettingsDialog::enableControls(const SettingsEnabling& enabling) {
    m_ui->dd_suitedhighcard->setEnabled(enabling.dd_suitedhighcard);
    m_ui->cbox_suited2->setEnabled(enabling.cbox_suited2);
    m_ui->dd_suitedkicker->setEnabled(enabling.dd_suitedkicker);
    m_ui->dd_connhighcard->setEnabled(enabling.dd_connhighcard);
    m_ui->dd_conngap->setEnabled(enabling.dd_conngap);
    m_ui->dd_pocket->setEnabled(enabling.dd_pocket);
}
