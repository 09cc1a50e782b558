// An update view that records what the dialog would show, one line per call.
#pragma once

#include "update/UpdateView.h"

#include <functional>
#include <string>
#include <vector>

// Stands in for the update dialog: each override appends one line to Calls, and the setters also
// keep the latest value in a field. Tests read Calls for the order of events and the fields for
// the state at the end; askYesNo returns whatever Answer the test has set.
class RecordingUpdateView : public IUpdateView {
public:
    std::vector<std::string> Calls;
    bool Answer = true;
    // Starts below any percentage, so a gauge that was never set differs from one set to 0.
    int Gauge = -1;
    std::string Status;
    std::string Caption = "Checking for new versions...";
    bool CancelShown = false;
    std::vector<int> Gauges;

    void setGauge(int percent) override {
        Gauge = percent;
        Gauges.push_back(percent);
        Calls.push_back("gauge " + std::to_string(percent));
    }
    void showStatus(const std::string& text) override {
        Status = text;
        Calls.push_back("status " + text);
    }
    void setCaption(const std::string& caption) override {
        Caption = caption;
        Calls.push_back("caption " + caption);
    }
    void showCancelButton(bool cancel) override {
        CancelShown = cancel;
        Calls.push_back(cancel ? "cancel shown" : "close shown");
    }
    void showMessage(const std::string& text) override { Calls.push_back("message " + text); }
    bool askYesNo(const std::string& question) override {
        Calls.push_back("question " + question);
        return Answer;
    }
    void closeDialog() override { Calls.push_back("close"); }
    void endProgram() override { Calls.push_back("end program"); }
};
