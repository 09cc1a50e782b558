// The program's message boxes: real ones captioned "Dorvane", and for the unattended runs
// lines on standard error instead of a box waiting for a person.
#pragma once

#include "platform/MessageBox.h"

class Win32MessageBox : public IMessageBox {
public:
    void showMessage(const std::string& text) override;
};

class ConsoleMessages : public IMessageBox {
public:
    void showMessage(const std::string& text) override;
};
