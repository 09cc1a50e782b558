// The table panel as the monitor drives it. The drawing calls run on the main thread (the
// monitor hands them over); isAutoplayOn is read from the monitor's own thread.
#pragma once

#include "cards/CardSet.h"
#include "cards/HandPhase.h"
#include "platform/WindowHandle.h"

#include <memory>
#include <string>

class ITablePanelView {
public:
    virtual ~ITablePanelView() = default;

    virtual void clearHoleCards() {}
    virtual void clearStatus() {}
    virtual void showHoleCards(const CardSet& /*holeCards*/) {}
    virtual void showBoard(const CardSet& /*boardCards*/, HandPhase /*phase*/) {}
    // The status box shows exactly this one line.
    virtual void showStatus(const std::string& /*line*/) {}
    // Whether the on/off button is down: autoplay on. Safe to call from any thread.
    virtual bool isAutoplayOn() const = 0;
    // Puts the on/off button down or up, as the user left it on the table's previous panel.
    virtual void setAutoplay(bool /*on*/) {}
};

class IPanelHost {
public:
    virtual ~IPanelHost() = default;

    // Builds a table's panel in the main window; runs on the main thread. Destroying the
    // returned object removes the panel (also on the main thread).
    virtual std::unique_ptr<ITablePanelView> createPanel(const std::string& title,
                                                         WindowHandle tableWindow) = 0;
};
