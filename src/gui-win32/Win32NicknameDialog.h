// The small "Nickname" window that asks for the user's nickname at the poker room when a
// table starts without one stored. It never blocks: the table carries on while it shows.
#pragma once

#include "platform/MessageBox.h"
#include "platform/NicknamePrompt.h"
#include "presenters/NicknamePromptPresenter.h"
#include "settings/NicknameStore.h"

#include <windows.h>

#include <string>

class Win32NicknameDialog : public INicknamePrompt {
public:
    // Created hidden, once for the whole run.
    Win32NicknameDialog(NicknameStore& nicknames, IMessageBox& messages);
    ~Win32NicknameDialog() override;
    Win32NicknameDialog(const Win32NicknameDialog&) = delete;
    Win32NicknameDialog& operator=(const Win32NicknameDialog&) = delete;

    // Caption and label in the core's Windows-1252 text.
    bool isShowing() const override;
    void Show(const std::string& caption, const std::string& label) override;
    void Repaint() override;

    void pSetCaption(const std::string& text) { m_caption = text; }
    void pSetLabel(const std::string& text) { m_label = text; }
    // Save: stores the typed nickname and closes the window; a nickname that cannot be
    // stored is explained in a message and the window stays open.
    void onSaveClicked();

    HWND window() const { return m_window; }

private:
    static INT_PTR CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    void showTexts();

    NicknamePromptPresenter m_presenter;
    HWND m_window = nullptr;
    std::string m_caption = "Nickname";
    std::string m_label = "Enter your Poker Nickname:";
};

// Wide text in Windows-1252; false in *representable when a character has no place there.
std::string wideToAnsi(const std::wstring& text, bool* representable);
