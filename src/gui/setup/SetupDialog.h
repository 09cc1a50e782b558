// The first window of the program: checks that the poker room's client is installed, helps
// the user install it, and starts it together with the main window. It is the program's main
// form: closing it ends the program.
#pragma once

#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "presenters/SetupPresenter.h"

#include <QDialog>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

namespace Ui {
class SetupDialog;
}

class SetupDialog : public QDialog, private ISetupView {
    Q_OBJECT

public:
    // Runs chooseOpeningState: the dialog opens either ready to start the client or asking whether
    // to install it.
    // practice: the practice tables offered beside the install question (null: none).
    SetupDialog(IShell& shell, IMessageBox& messages, SetupAddresses addresses,
                IPracticeTables* practice = nullptr, QWidget* parent = nullptr);
    ~SetupDialog() override;

    // Shows the main window; called by Start (or Done) once the client is found, before
    // this dialog hides for good and the client is started.
    std::function<void()> ShowMainWindow;

    // The client's program file, as the dialog looks for and starts it.
    std::string clientPath() const;

    void chooseOpeningState();
    void onYesClicked();
    void onNoClicked();
    void onGoClicked();
    void onStartClicked();

signals:
    // The user closed the showing dialog: "No", its close box or Escape. Closing the main
    // form ends the program, so the program connects this to its end (QApplication::quit).
    // Closing the dialog once it is hidden (the main window does so on its way out) does
    // not emit it: that end is the main window's own.
    void closedByUser();

public slots:
    // Escape dismisses the dialog like its close box, so it too ends the program.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // ISetupView
    void ShowControl(SetupControl control, bool visible) override;
    void setInstallText(const std::string& text) override;
    void openMainWindow() override;
    void hideForGood() override;
    void Close() override;

    std::unique_ptr<Ui::SetupDialog> m_ui;
    QPushButton* m_practiceButton = nullptr;
    SetupPresenter m_presenter;
};
