#include "gui/panel/QtTablePanel.h"

#include "gui/base/AnsiQt.h"
#include "gui/panel/AutoplayButton.h"
#include "gui/panel/CardTextBox.h"
#include "gui/panel/ColorPanel.h"
#include "gui/panel/PanelToolBar.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QPalette>

#include <stdexcept>

namespace {

constexpr int kStripHeight = 14;
constexpr int kCardsHeight = 18;
constexpr int kToggleSize = 14;
constexpr int kHoleCardsWidth = 40;
constexpr int kBoardCardsWidth = 104;

const QColor kPanelGreen(192, 220, 192);
const QColor kBoxCream(255, 251, 240);
const QColor kTitleMaroon(128, 0, 0);
const QColor kStatusNavy(0, 0, 128);

QFont fontOfHeight(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

template <typename Layout> Layout* flushLayout(QWidget* owner) {
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

ColorPanel* strip(QWidget* parent, const char* name, int height) {
    auto* panel = new ColorPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFixedHeight(height);
    return panel;
}

CardTextBox* cardsBox(QWidget* parent, const char* name, const QColor& color,
                      SuitGlyphStyle glyphs) {
    auto* box = new CardTextBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setColor(color);
    box->setFont(cardBoxFont(glyphs));
    box->setBaseTextColor(QGuiApplication::palette().color(QPalette::Text));
    return box;
}

} // namespace

QtTablePanel::QtTablePanel(QWidget* tableArea, const QString& title, std::function<void()> removed)
    : m_suitGlyphs(systemSuitGlyphStyle()), m_removed(std::move(removed)) {
    if (tableArea == nullptr) {
        // Without a parent the panel would open as a window of its own.
        throw std::invalid_argument("QtTablePanel: no table area to build the panel in");
    }
    const auto* areaFrame = qobject_cast<const QFrame*>(tableArea);
    const int frame = areaFrame != nullptr ? areaFrame->frameWidth() : 0;

    m_panel = new ColorPanel(tableArea);
    m_panel->setObjectName(QStringLiteral("Panel"));
    m_panel->setColor(kPanelGreen);
    m_panel->setFixedHeight(kPanelHeight);
    m_panel->resize(kTableAreaWidth - 2 * frame, kPanelHeight);
    auto* panelLayout = flushLayout<QVBoxLayout>(m_panel);

    m_statusStrip = strip(m_panel, "StatusStrip", kStripHeight);
    m_statusBox = new CardTextBox(m_statusStrip);
    m_statusBox->setObjectName(QStringLiteral("StatusBox"));
    m_statusBox->setColor(kBoxCream);
    m_statusBox->setFont(fontOfHeight(QStringLiteral("Arial Narrow"), 12));
    m_statusBox->setBaseTextColor(kStatusNavy);
    m_statusBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    flushLayout<QHBoxLayout>(m_statusStrip)->addWidget(m_statusBox);

    m_titleStrip = strip(m_panel, "TitleStrip", kStripHeight);
    m_titleLabel = new ColorPanel(m_titleStrip);
    m_titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    m_titleLabel->setFixedHeight(kStripHeight);
    m_titleLabel->setCaption(title);
    m_titleLabel->setColor(kTitleMaroon);
    m_titleLabel->setFont(fontOfHeight(QStringLiteral("Tahoma"), 9));
    m_titleLabel->setFontColor(QGuiApplication::palette().color(QPalette::Base));
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    m_toggleHolder = new ColorPanel(m_titleStrip);
    m_toggleHolder->setObjectName(QStringLiteral("ToggleHolder"));
    m_toggleHolder->setFixedSize(kToggleSize, kToggleSize);
    m_toggleHolder->setColor(kPanelGreen);
    m_toggleBar = new PanelToolBar(m_toggleHolder);
    m_toggleBar->setObjectName(QStringLiteral("ToggleBar"));
    m_toggleBar->setColor(kPanelGreen);
    m_toggleBar->setHotTrackColor(QColor(0, 255, 0));
    m_toggleBar->setIconSize(QSize(kToggleSize, kToggleSize));
    m_onOffButton = new AutoplayButton(m_toggleBar);
    m_onOffButton->setObjectName(QStringLiteral("OnOffButton"));
    m_onOffButton->setFixedSize(kToggleSize, kToggleSize);
    m_onOffButton->setCheckable(true);
    m_onOffButton->setChecked(false);
    m_onOffButton->setText(QStringLiteral("OnOff"));
    m_onOffButton->setToolTip(QStringLiteral("Start/stop autoplay on this table"));
    m_toggleBar->addWidget(m_onOffButton);
    flushLayout<QHBoxLayout>(m_toggleHolder)->addWidget(m_toggleBar);
    // Inside the title's own box, at its right end: the title keeps its place and size.
    m_kindLabel = new ColorPanel(m_titleLabel);
    m_kindLabel->setObjectName(QStringLiteral("KindLabel"));
    m_kindLabel->setFixedHeight(kStripHeight);
    m_kindLabel->setColor(kTitleMaroon);
    m_kindLabel->setFont(fontOfHeight(QStringLiteral("Tahoma"), 8));
    m_kindLabel->setFontColor(QColor(255, 220, 160));
    m_kindLabel->hide();
    auto* kindLayout = flushLayout<QHBoxLayout>(m_titleLabel);
    kindLayout->addStretch(1);
    kindLayout->addWidget(m_kindLabel);
    auto* titleLayout = flushLayout<QHBoxLayout>(m_titleStrip);
    titleLayout->addWidget(m_titleLabel);
    titleLayout->addWidget(m_toggleHolder);

    m_cardsStrip = new ColorPanel(m_panel);
    m_cardsStrip->setObjectName(QStringLiteral("CardsStrip"));
    m_cardsStrip->setColor(kPanelGreen);
    m_cardsStrip->setMinimumHeight(kCardsHeight);
    m_holeCardsBox = cardsBox(m_cardsStrip, "HoleCardsBox", kBoxCream, m_suitGlyphs);
    m_holeCardsBox->setFixedSize(kHoleCardsWidth, kCardsHeight);
    m_boardCardsBox = cardsBox(m_cardsStrip, "BoardCardsBox", kPanelGreen, m_suitGlyphs);
    m_boardCardsBox->setGeometry(kHoleCardsWidth, 0, kBoardCardsWidth, kCardsHeight);
    m_boardCardsBox->setFixedHeight(kCardsHeight);
    m_boardCardsBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_boardCardsBox->setBevelEdges(Qt::LeftEdge | Qt::BottomEdge);
    auto* cardsLayout = flushLayout<QHBoxLayout>(m_cardsStrip);
    cardsLayout->addWidget(m_holeCardsBox, 0, Qt::AlignTop);
    cardsLayout->addWidget(m_boardCardsBox, 1, Qt::AlignTop);

    panelLayout->addWidget(m_titleStrip);
    panelLayout->addWidget(m_cardsStrip, 1);
    panelLayout->addWidget(m_statusStrip);

    // The monitor reads the button between passes from its own thread; no click handler.
    QObject::connect(m_onOffButton, &QAbstractButton::toggled, m_onOffButton,
                     [this](bool down) { m_autoplayOn.store(down); });
    m_autoplayOn.store(m_onOffButton->isChecked());
    m_panel->show();
}

QtTablePanel::~QtTablePanel() {
    delete m_panel.data();
    if (m_removed) {
        m_removed();
    }
}

void QtTablePanel::setKind(const QString& kind) {
    if (m_panel == nullptr) {
        return;
    }
    m_kindLabel->setCaption(kind);
    m_kindLabel->setFixedWidth(m_kindLabel->fontMetrics().horizontalAdvance(kind) + 6);
    m_kindLabel->setVisible(!kind.isEmpty());
}

void QtTablePanel::clearHoleCards() {
    if (m_panel != nullptr) {
        m_holeCardsBox->clearLine();
    }
}

void QtTablePanel::clearStatus() {
    if (m_panel != nullptr) {
        m_statusBox->clearLine();
    }
}

void QtTablePanel::showHoleCards(const CardSet& holeCards) {
    if (m_panel != nullptr) {
        drawHoleCards(*m_holeCardsBox, holeCards, m_suitGlyphs);
    }
}

void QtTablePanel::showBoard(const CardSet& boardCards, HandPhase phase) {
    if (m_panel != nullptr) {
        drawBoard(*m_boardCardsBox, boardCards, phase, m_suitGlyphs);
    }
}

void QtTablePanel::showStatus(const std::string& line) {
    if (m_panel != nullptr) {
        m_statusBox->showLine(fromAnsi(line));
    }
}

void QtTablePanel::setAutoplay(bool on) {
    m_onOffButton->setChecked(on);
}

bool QtTablePanel::isAutoplayOn() const {
    return m_autoplayOn.load();
}
