// The update dialog: checks the maker's version file when it is shown, offers a new version,
// downloads the setup with a progress bar and a Cancel button, and starts it. The logic is
// the core's UpdateCheck; this dialog only shows what it is told.
#pragma once

#include "update/UpdateCheck.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class IMessageBox;
class QTimer;

namespace Ui {
class UpdateDialog;
}

class UpdateDialog : public QDialog, private IUpdateView {
    Q_OBJECT
public:
    static constexpr int kTimerInterval = 250;

    // The settings file, the downloader, the setup files, the shell and the message boxes
    // must outlive the dialog.
    UpdateDialog(UpdateLocations locations, const IniFile& settingsFile, IDownloader& downloader,
                 ISetupFiles& setupFiles, IShell& shell, IMessageBox& messages,
                 QWidget* parent = nullptr);
    ~UpdateDialog() override;

    static constexpr const char* kCaption = "Checking for new versions...";

    // Asks the yes/no question; true for yes. A question box by default; tests answer it.
    std::function<bool(const QString&)> Confirm;
    // Ends the program once the setup has started: the main window's exit sequence.
    std::function<void()> ExitProgram;

    UpdateCheck& Check() { return m_check; }

    void onOkClicked();
    void onCancelClicked();
    void onCheckTimer();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void resetForShowing();
    void onActivated();
    void placeOverActiveWindow();

    void setGauge(int percent) override;
    void showStatus(const std::string& text) override;
    void setCaption(const std::string& caption) override;
    void showCancelButton(bool cancel) override;
    void showMessage(const std::string& text) override;
    bool askYesNo(const std::string& question) override;
    void closeDialog() override;
    void endProgram() override;

    std::unique_ptr<Ui::UpdateDialog> m_ui;
    IMessageBox& m_messages;
    UpdateCheck m_check;
    QTimer* m_timer;
    bool m_activatedSinceShown = false;
    bool m_checking = false;
};
