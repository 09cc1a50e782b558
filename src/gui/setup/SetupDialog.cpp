#include "gui/setup/SetupDialog.h"

#include "ui_SetupDialog.h"

#include "common/SpecialFolderPath.h"

#include <QCloseEvent>

#include <utility>

namespace {

// The client's program file below Program Files. The folder already ends in a backslash;
// the doubled one that results is accepted by the file system.
constexpr const char* kClientBelowProgramFiles = "\\MANSION\\Villa\\Mansion.exe";

constexpr const char* kAdminNeeded =
    "On Windows Vista, you need to start Dorvane with admin privilegies - Right-click on the "
    "Dorvane icon and select \"Run as administrator\".";
constexpr const char* kClientNotFound = "The poker room software could not be found. Please "
                                        "install it in the Default directory.";

constexpr const char* kInstallHelp =
    "Note: You must install the poker room software in the default (suggested) directory.\n"
    "\n"
    "Click Go to open your browser, and then follow the installation directions.";

std::string clientPathIn(const std::string& programFiles) {
    return programFiles + kClientBelowProgramFiles;
}

} // namespace

SetupDialog::SetupDialog(IShell& shell, IMessageBox& messages, SetupAddresses addresses,
                         QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SetupDialog>()), m_shell(shell),
      m_messages(messages), m_addresses(std::move(addresses)) {
    m_ui->setupUi(this);
    connect(m_ui->Button1, &QPushButton::clicked, this, &SetupDialog::onYesClicked);
    connect(m_ui->Button2, &QPushButton::clicked, this, &SetupDialog::onNoClicked);
    connect(m_ui->Button3, &QPushButton::clicked, this, &SetupDialog::onGoClicked);
    connect(m_ui->Button4, &QPushButton::clicked, this, &SetupDialog::onStartClicked);
    connect(m_ui->Button5, &QPushButton::clicked, this, &SetupDialog::onStartClicked);
    connect(m_ui->LinkForums, &QLabel::linkActivated, this,
            [this] { openWebPage(m_addresses.WebSite); });
    FormCreate();
}

SetupDialog::~SetupDialog() = default;

std::string SetupDialog::ClientPath() const {
    return clientPathIn(SpecialFolderPath(m_shell, kFolderProgramFiles));
}

void SetupDialog::FormCreate() {
    const std::string programFiles = SpecialFolderPath(m_shell, kFolderProgramFiles);
    // A lone backslash was what Windows Vista gave a program without admin rights.
    if (programFiles == "\\") {
        m_messages.ShowMessage(kAdminNeeded);
        return;
    }
    if (m_shell.FileExists(clientPathIn(programFiles))) {
        m_ui->Memo1->hide();
        m_ui->Button1->hide();
        m_ui->Button2->hide();
        m_ui->Button5->show();
        m_ui->RadioGroup1->show();
    }
}

void SetupDialog::onYesClicked() {
    m_ui->Button1->hide();
    m_ui->Button2->hide();
    m_ui->Button3->show();
    m_ui->Button4->show();
    m_ui->Memo1->setPlainText(QString::fromLatin1(kInstallHelp));
}

void SetupDialog::onNoClicked() {
    close();
}

void SetupDialog::onGoClicked() {
    openWebPage(m_addresses.SignUpPage);
}

void SetupDialog::onStartClicked() {
    const std::string client = ClientPath();
    if (!m_shell.FileExists(client)) {
        m_messages.ShowMessage(kClientNotFound);
        return;
    }
    if (ShowMainWindow) {
        ShowMainWindow();
    }
    hide();
    m_shell.StartProgram(client);
}

void SetupDialog::reject() {
    close();
}

void SetupDialog::closeEvent(QCloseEvent* event) {
    // Not QDialog's handler, which would reject (and emit finished) on the way: closing
    // here is no answer to a question but the end of the program.
    const bool byUser = isVisible();
    event->accept();
    if (byUser) {
        emit closedByUser();
    }
}

void SetupDialog::openWebPage(const std::string& address) {
    const std::string error = m_shell.OpenWebPage(address);
    if (!error.empty()) {
        m_messages.ShowMessage(error);
    }
}
