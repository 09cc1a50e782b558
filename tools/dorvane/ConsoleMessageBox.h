// Message boxes of an unattended run: written to standard error instead of waiting for a
// person to close them.
#pragma once

#include "platform/MessageBox.h"

#include <iostream>

class ConsoleMessageBox : public IMessageBox {
public:
    void showMessage(const std::string& text) override {
        std::cerr << "Dorvane: " << text << std::endl;
    }
};
