// The small "Nickname" window that asks for the user's nickname at the poker room when a
// table starts without one stored. It never blocks: the table carries on while it shows.
#pragma once

#include "platform/MessageBox.h"
#include "platform/NicknamePrompt.h"
#include "presenters/NicknamePromptPresenter.h"
#include "settings/NicknameStore.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>

namespace Ui {
class NicknameDialog;
}

class NicknameDialog : public QWidget, public INicknamePrompt {
    Q_OBJECT

public:
    // Created hidden, once for the whole run, as a tool window of its own.
    NicknameDialog(NicknameStore& nicknames, IMessageBox& messages, QWidget* parent = nullptr);
    ~NicknameDialog() override;

    // INicknamePrompt (caption and label in the core's Windows-1252 text).
    bool isShowing() const override;
    void Show(const std::string& caption, const std::string& label) override;
    void Repaint() override;

    // The caption and the label text used the next time the window is shown.
    void pSetCaption(const QString& text);
    void pSetLabel(const QString& text);

    void showTexts();
    // Save: stores the typed nickname and closes the window; a nickname that cannot be
    // stored is explained in a message and the window stays open.
    void onSaveClicked();

protected:
    void showEvent(QShowEvent* event) override;
    // Enter saves, as the window's one button; Escape closes it unsaved.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::NicknameDialog> m_ui;
    NicknamePromptPresenter m_presenter;
    QString m_caption;
    QString m_label;
};
