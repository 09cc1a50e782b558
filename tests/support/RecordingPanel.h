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
    void SetAutoplay(bool on) { m_autoplay.store(on); }
    bool Autoplay() const { return m_autoplay.load(); }

    // Drawing calls in order: "ClearHoleCards", "ClearStatus", "ShowHoleCards [ks 6s]",
    // "ShowBoard Flop [kd 7c 2h]", "ShowStatus <line>".
    std::vector<std::string> Calls() const;
    std::vector<std::string> StatusLines() const;
    // Drawing calls since the last ForgetCalls.
    void ForgetCalls();
    bool Destroyed() const;
    std::thread::id CreatedOn() const { return m_createdOn; }
    std::thread::id DestroyedOn() const;

    void Add(std::string call);
    void MarkDestroyed();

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

    void ClearHoleCards() override;
    void ClearStatus() override;
    void ShowHoleCards(const CardSet& holeCards) override;
    void ShowBoard(const CardSet& boardCards, HandPhase phase) override;
    void ShowStatus(const std::string& line) override;
    bool IsAutoplayOn() const override;
    void SetAutoplay(bool on) override { m_record->SetAutoplay(on); }

    PanelRecord& Record() { return *m_record; }

private:
    std::shared_ptr<PanelRecord> m_record;
};

class RecordingPanelHost : public IPanelHost {
public:
    std::unique_ptr<ITablePanelView> CreatePanel(const std::string& title,
                                                 WindowHandle tableWindow) override;

    // Whether panels built from now on start with autoplay on.
    void SetAutoplayForNewPanels(bool on) { m_autoplayForNew.store(on); }
    std::vector<std::shared_ptr<PanelRecord>> Panels() const;
    std::size_t PanelCount() const;
    // The last panel built for the table window, or null.
    std::shared_ptr<PanelRecord> PanelOf(WindowHandle tableWindow) const;

private:
    std::atomic<bool> m_autoplayForNew{false};
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<PanelRecord>> m_panels; // guarded by m_mutex
};

// "ks 6s": the cards of a set as rank and suit letters.
std::string CardSetText(const CardSet& cards);
