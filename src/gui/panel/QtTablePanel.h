// One table's panel in the main window: title strip with the autoplay on/off button, the hole
// cards and the board, and the status line. Destroying it removes the panel.
#pragma once

#include "gui/panel/CardText.h"
#include "platform/TablePanelView.h"

#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>

class QWidget;
class CardTextBox;
class PanelToolBar;
class AutoplayButton;
class ColorPanel;

class QtTablePanel : public ITablePanelView {
public:
    // The main window's table area is this wide, its frame included.
    static constexpr int kTableAreaWidth = 150;
    static constexpr int kPanelHeight = 46;

    // Builds the panel as a child of tableArea (which places it); runs on the main thread.
    // removed runs after the panel is gone, when this object is destroyed.
    QtTablePanel(QWidget* tableArea, const QString& title, std::function<void()> removed = {});
    ~QtTablePanel() override;
    QtTablePanel(const QtTablePanel&) = delete;
    QtTablePanel& operator=(const QtTablePanel&) = delete;

    void clearHoleCards() override;
    void clearStatus() override;
    void showHoleCards(const CardSet& holeCards) override;
    void showBoard(const CardSet& boardCards, HandPhase phase) override;
    void showStatus(const std::string& line) override;
    bool isAutoplayOn() const override;
    void setAutoplay(bool on) override;

    // Shows the table's kind ("cash", "tournament", "watch only") beside the title, for a
    // title that is only a number.
    void setKind(const QString& kind);

    // The outer panel; null once Qt has destroyed it together with the table area.
    ColorPanel* panelWidget() const { return m_panel; }
    SuitGlyphStyle suitGlyphStyle() const { return m_suitGlyphs; }

private:
    QPointer<ColorPanel> m_panel;
    // Children of m_panel, valid while it is.
    ColorPanel* m_titleStrip = nullptr;
    ColorPanel* m_titleLabel = nullptr;
    ColorPanel* m_kindLabel = nullptr;
    ColorPanel* m_toggleHolder = nullptr;
    PanelToolBar* m_toggleBar = nullptr;
    AutoplayButton* m_onOffButton = nullptr;
    ColorPanel* m_cardsStrip = nullptr;
    CardTextBox* m_holeCardsBox = nullptr;
    CardTextBox* m_boardCardsBox = nullptr;
    ColorPanel* m_statusStrip = nullptr;
    CardTextBox* m_statusBox = nullptr;

    SuitGlyphStyle m_suitGlyphs;
    // Follows the on/off button; read by the monitor's thread.
    std::atomic<bool> m_autoplayOn{false};
    std::function<void()> m_removed;
};
