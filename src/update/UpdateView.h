// What the update check shows: the update dialog's controls, its message boxes and the end
// of the program once a setup has been started.
#pragma once

#include <string>

class IUpdateView {
public:
    virtual ~IUpdateView() = default;

    // The progress bar, 0 to 100.
    virtual void SetGauge(int percent) = 0;
    // Shows the status line with this text.
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // true: "Cancel" shown and "Close" hidden; false: the other way round.
    virtual void ShowCancelButton(bool cancel) = 0;
    // A message box with an OK button; returns once it is closed.
    virtual void ShowMessage(const std::string& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    virtual void CloseDialog() = 0;
    // Ends the program the orderly way (monitors first), so that the setup can replace it.
    virtual void EndProgram() = 0;
};
