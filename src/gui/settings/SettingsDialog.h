// The settings dialog: shows the play settings the settings model holds, hands every change
// to the model at once (so it is in force at the monitors' next refresh), saves on
// "Save / Close" and explains its elements in the help panel.
#pragma once

#include "common/NumberFormat.h"
#include "presenters/SettingsDialogPresenter.h"
#include "settings/SettingsValues.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class HelpPanelHover;
class IMessageBox;
class NicknameStore;
class SettingsDialogModel;
class RankChart;
class KeepChartWindow;
class DecimalField;
class QLabel;

namespace Ui {
class SettingsDialog;
}

class SettingsDialog : public QDialog, private ISettingsControls {
    Q_OBJECT

public:
    // Shows the model's values (the model has read the settings file already). The model,
    // the stores and the chart window must outlive the dialog.
    SettingsDialog(SettingsDialogModel& model, NicknameStore& nicknames, IMessageBox& messages,
                   RankChart& handRanks, NumberFormat format, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // Asks the yes/no question before the stored nickname is forgotten; true for yes. A
    // question box by default; tests answer it themselves.
    std::function<bool(const QString&)> Confirm;

    KeepChartWindow& keepChart() { return *m_keepChart; }
    // "Keep Dorvane on top": the box shows the choice; the user's clicks go to
    // KeepOnTopChanged, which stores and applies it.
    void showKeepOnTop(bool on);
    std::function<void(bool)> KeepOnTopChanged;
    // The charts open on this window's screen and clear of it.
    void setMainWindow(const QWidget* mainWindow) { m_mainWindow = mainWindow; }

protected:
    // The keep chart follows the dialog's controls: it goes when they do.
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSaveAndClose();    // "Save / Close"
    void onResetNicknames();  // "Reset Nicknames"
    void onDefaultSettings(); // "Default Settings"
    void onShowRanks();       // "Ranks"
    void onKeepChart();       // "Chart": the hands the controls keep
    void showKeptHands();
    void trackBar1Moved(int position);
    void showStrengthCaption(int position);
    void placeStrengthCaption();
    void showFieldNote(const DecimalField& field, const QString& note);

    void prepareControls(NumberFormat format);
    void prepareHelp();
    void connectControls();
    // The controls as the presenter drives them.
    SettingsValues shownValues() const override;
    void putValues(const SettingsValues& values) override;
    void enableControls(const SettingsEnabling& enabling) override;
    void valuesChanged() override;
    void controlChanged() { m_presenter.controlChanged(); }

    std::unique_ptr<Ui::SettingsDialog> m_ui;
    SettingsDialogModel& m_model;
    NicknameStore& m_nicknames;
    IMessageBox& m_messages;
    RankChart& m_rankChart;
    NumberFormat m_format;
    std::unique_ptr<KeepChartWindow> m_keepChart;
    HelpPanelHover* m_help = nullptr;
    const QWidget* m_mainWindow = nullptr;
    SettingsDialogPresenter m_presenter{m_model, *this, m_messages};
    QLabel* m_strengthCaption = nullptr; // "69 % - rank 53/169" on the slider group's title line
    const DecimalField* m_noteField = nullptr; // whose note NumberFieldNote shows
};
