// A panel host that records every panel it builds and every drawing call on it. A panel's
// record outlives the panel, so a test can look at it after the monitor removed it.
#pragma once

#include "platform/TablePanelView.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PanelRecord {
public:
    PanelRecord(std::string title, WindowHandle tableWindow, bool autoplay);

    const std::string& Title() const { return m_title; }
    WindowHandle TableWindow() const { return m_tableWindow; }

    // The on/off button; safe from any thread.
    void setAutoplay(bool on) { m_autoplay.store(on); }
    bool autoplay() const { return m_autoplay.load(); }

    // Drawing calls in order: "clearHoleCards", "clearStatus", "showHoleCards [ks 6s]",
    // "showBoard Flop [kd 7c 2h]", "showStatus <line>".
    std::vector<std::string> Calls() const;
    std::vector<std::string> statusLines() const;
    // Drawing calls since the last forgetCalls.
    void forgetCalls();
    bool destroyed() const;
    std::thread::id createdOn() const { return m_createdOn; }
    std::thread::id destroyedOn() const;

    void Add(std::string call);
    void markDestroyed();

private:
    const std::string m_title;
    const WindowHandle m_tableWindow;
    const std::thread::id m_createdOn;
    std::atomic<bool> m_autoplay;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls; // guarded by m_mutex
    bool m_destroyed = false;         // guarded by m_mutex
    std::thread::id m_destroyedOn;    // guarded by m_mutex
};

class RecordingPanel : public ITablePanelView {
public:
    explicit RecordingPanel(std::shared_ptr<PanelRecord> record);
    ~RecordingPanel() override;

    void clearHoleCards() override;
    void clearStatus() override;
    void showHoleCards(const CardSet& holeCards) override;
    void showBoard(const CardSet& boardCards, HandPhase phase) override;
    void showStatus(const std::string& line) override;
    bool isAutoplayOn() const override;
    void setAutoplay(bool on) override { m_record->setAutoplay(on); }

    PanelRecord& Record() { return *m_record; }

private:
    std::shared_ptr<PanelRecord> m_record;
};

class RecordingPanelHost : public IPanelHost {
public:
    std::unique_ptr<ITablePanelView> createPanel(const std::string& title,
                                                 WindowHandle tableWindow) override;

    // Whether panels built from now on start with autoplay on.
    void setAutoplayForNewPanels(bool on) { m_autoplayForNew.store(on); }
    std::vector<std::shared_ptr<PanelRecord>> Panels() const;
    std::size_t panelCount() const;
    // The last panel built for the table window, or null.
    std::shared_ptr<PanelRecord> panelOf(WindowHandle tableWindow) const;

private:
    std::atomic<bool> m_autoplayForNew{false};
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<PanelRecord>> m_panels; // guarded by m_mutex
};

// "ks 6s": the cards of a set as rank and suit letters.
std::string cardSetText(const CardSet& cards);
