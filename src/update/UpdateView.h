// What the update check shows: the update dialog's controls, its message boxes and the end
// of the program once a setup has been started.
#pragma once

#include <string>

class IUpdateView {
public:
    virtual ~IUpdateView() = default;

    // The progress bar, 0 to 100.
    virtual void setGauge(int percent) = 0;
    // Shows the status line with this text.
    virtual void showStatus(const std::string& text) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // true: "Cancel" shown and "Close" hidden; false: the other way round.
    virtual void showCancelButton(bool cancel) = 0;
    // A message box with an OK button; returns once it is closed.
    virtual void showMessage(const std::string& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& question) = 0;
    virtual void closeDialog() = 0;
    // Ends the program the orderly way (monitors first), so that the setup can replace it.
    virtual void endProgram() = 0;
};
