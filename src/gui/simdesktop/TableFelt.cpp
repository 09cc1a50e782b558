// Drawing a simulated table: the felt in paintEvent, seats, board and pot in labels.
#include "gui/simdesktop/TableFelt.h"

#include "gui/base/AnsiQt.h"
#include "gui/simdesktop/FeltCards.h"
#include "sim/ChatLine.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStringList>

#include <cmath>
#include <numbers>

namespace {

// The box size is a layout constant too: the constructor fixes every label at it, placeLabels()
// keeps the ring of boxes inside the widget by it, and paintEvent() insets the table by a third of
// it.
constexpr int kSeatWidth = 128;
constexpr int kSeatHeight = 74;

QString amountText(std::int64_t amount, bool chips) {
    return fromAnsi(formatAmount(amount, chips));
}

// Collects the box's lines from top to bottom and joins them with line breaks. The labels show
// rich text, so the name is escaped first; a name like "<b>x" would otherwise be taken as markup.
QString seatHtml(const SeatView& seat, int index, const TableView& view, bool chips) {
    QStringList lines;
    QString name = QStringLiteral("<b>%1</b>").arg(fromAnsi(seat.Name).toHtmlEscaped());
    if (index == view.Button) {
        name = QStringLiteral("<span style=\"background-color:#ffffff; color:#000000\">"
                              "&nbsp;D&nbsp;</span> ") +
               name;
    }
    lines << name;
    lines << amountText(seat.Stack, chips);

    // Between hands the fold, card and all-in marks are left out even if the snapshot still
    // carries their flags. A seat not dealt into the running hand shows none of them either.
    const bool inHand = view.HandRunning && seat.Dealt;
    // The order decides which single line is shown: sitting out hides a fold, and a fold hides the
    // cards. The user's own seat shows backs, like the others, until HeroDealt says that HeroCards
    // can be read.
    if (seat.SittingOut) {
        lines << QStringLiteral("<i>sitting out</i>");
    } else if (inHand && seat.Folded) {
        lines << QStringLiteral("<i>folded</i>");
    } else if (inHand && seat.IsHero && view.HeroDealt) {
        lines << cardFaceHtml(view.HeroCards[0]) + QStringLiteral(" ") +
                     cardFaceHtml(view.HeroCards[1]);
    } else if (inHand) {
        lines << cardBackHtml() + QStringLiteral(" ") + cardBackHtml();
    }
    // Not part of the chain above, so the mark comes below the cards instead of replacing them.
    if (inHand && seat.AllIn) {
        lines << QStringLiteral("<b>ALL-IN</b>");
    }
    if (view.HandRunning && seat.StreetBet > 0) {
        lines << QStringLiteral("Bet %1").arg(amountText(seat.StreetBet, chips));
    }
    return lines.join(QStringLiteral("<br>"));
}

// The two states use separate properties, the fill for the user's seat and the border for the
// turn, so the user's seat on turn shows both.
QString seatStyle(bool hero, bool toAct) {
    return QStringLiteral("QLabel { background-color: %1; color: #ffffff; border-radius: 6px;"
                          " border: %2; padding: 2px; }")
        .arg(hero ? QStringLiteral("rgba(40, 40, 90, 220)") : QStringLiteral("rgba(0, 0, 0, 170)"),
             toAct ? QStringLiteral("3px solid #ffd700") : QStringLiteral("1px solid #6b8e6b"));
}

} // namespace

TableFelt::TableFelt(QWidget* parent) : QWidget(parent) {
    for (int i = 0; i < kSeats; ++i) {
        auto* seat = new QLabel(this);
        seat->setObjectName(QStringLiteral("Seat%1").arg(i));
        seat->setTextFormat(Qt::RichText);
        seat->setAlignment(Qt::AlignCenter);
        seat->setFixedSize(kSeatWidth, kSeatHeight);
        // Remembers which outline the label has, so that showView() can leave the style sheet
        // alone while it stays the same. It must agree with the style set on the next line.
        seat->setProperty("toAct", false);
        seat->setStyleSheet(seatStyle(false, false));
        m_seats[static_cast<std::size_t>(i)] = seat;
    }
    m_board = new QLabel(this);
    m_board->setObjectName(QStringLiteral("BoardLabel"));
    m_board->setTextFormat(Qt::RichText);
    m_board->setAlignment(Qt::AlignCenter);
    QFont boardFont = m_board->font();
    boardFont.setPointSizeF(boardFont.pointSizeF() * 1.5);
    m_board->setFont(boardFont);
    m_pot = new QLabel(this);
    m_pot->setObjectName(QStringLiteral("PotLabel"));
    m_pot->setAlignment(Qt::AlignCenter);
    m_pot->setStyleSheet(QStringLiteral("QLabel { color: #ffffff; font-weight: bold; }"));
    setMinimumSize(560, 280);
    // The felt paints every pixel itself: nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TableFelt::showView(const TableView& view, bool chips) {
    // Compared before the new seat is stored. A change of the user's seat turns the whole ring, so
    // it forces a restyle of the visible boxes and a new placing below.
    const bool moved = view.HeroSeat != m_heroSeat;
    m_heroSeat = view.HeroSeat;
    for (int i = 0; i < kSeats; ++i) {
        QLabel* label = m_seats[static_cast<std::size_t>(i)];
        // A table with fewer than six seats leaves the remaining labels hidden; they keep their
        // places in the ring.
        if (i >= static_cast<int>(view.seats.size())) {
            label->hide();
            continue;
        }
        const SeatView& seat = view.seats[static_cast<std::size_t>(i)];
        const bool toAct = view.HandRunning && view.ToAct == i;
        label->setText(seatHtml(seat, i, view, chips));
        // Parsing a style sheet costs far more than setting a text, so it is done only for a
        // changed outline. The property does not record the user's fill, which is why a moved user
        // seat has to be tested as well.
        if (label->property("toAct").toBool() != toAct || moved) {
            label->setProperty("toAct", toAct);
            label->setStyleSheet(seatStyle(seat.IsHero, toAct));
        }
        label->show();
    }
    QStringList board;
    for (const Card card : view.Board) {
        board << cardFaceHtml(card);
    }
    m_board->setText(board.join(QStringLiteral(" ")));
    m_pot->setText(view.HandRunning && view.Pot > 0
                       ? QStringLiteral("Pot: %1").arg(amountText(view.Pot, chips))
                       : QString());
    // New texts do not move the fixed-size boxes. Apart from this case only a resize calls for
    // placing them.
    if (moved) {
        placeLabels();
    }
}

int TableFelt::placeOf(int seat) const {
    // Turns the ring so that the user's seat gets place 0. With the user in seat 4, seat 1 gets (1
    // - 4 + 6) % 6 = 3, straight across. Adding kSeats keeps the dividend from going negative,
    // since % would then give a negative place. With no user seat (-1) the seat numbers are the
    // places.
    return m_heroSeat >= 0 ? (seat - m_heroSeat + kSeats) % kSeats : seat;
}

void TableFelt::placeLabels() {
    const QPointF center(width() / 2.0, height() / 2.0);
    // The radii reach to the box centres, half a box short of the edge, so the outermost boxes
    // just touch it. At the minimum size of 560 by 280 they are 216 and 103.
    const double rx = (width() - kSeatWidth) / 2.0;
    const double ry = (height() - kSeatHeight) / 2.0;
    for (int i = 0; i < kSeats; ++i) {
        // Clockwise from the bottom, as the turn goes round the table.
        const double angle = (90.0 + 60.0 * placeOf(i)) * std::numbers::pi / 180.0;
        // Widget y grows downwards, so growing angles run clockwise on screen: place 0 at 90
        // degrees is the bottom, place 1 at 150 the lower left, place 3 at 270 the top.
        const QPointF at(center.x() + rx * std::cos(angle), center.y() + ry * std::sin(angle));
        m_seats[static_cast<std::size_t>(i)]->move(
            static_cast<int>(std::lround(at.x() - kSeatWidth / 2.0)),
            static_cast<int>(std::lround(at.y() - kSeatHeight / 2.0)));
    }
    const int middleWidth = width() / 2;
    // The board ends 2 pixels below the middle and the pot begins 6 below it, so the two do not
    // overlap.
    m_board->setGeometry((width() - middleWidth) / 2, height() / 2 - 34, middleWidth, 36);
    m_pot->setGeometry((width() - middleWidth) / 2, height() / 2 + 6, middleWidth, 24);
}

// Also gives the boxes their first places, because showView() places them only when the user's
// seat changes.
void TableFelt::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLabels();
}

void TableFelt::paintEvent(QPaintEvent* event) {
    // The seats' texts change many times a hand and each change repaints the felt behind
    // them; the felt itself changes only with the size.
    const qreal ratio = devicePixelRatioF();
    // Counted in device pixels to stay sharp on scaled screens: 560 by 280 at a ratio of 1.5 makes
    // a pixmap of 840 by 420.
    const QSize pixels = size() * ratio;
    // Shared by the windows: the tables are all drawn at the same size.
    const QString key =
        QStringLiteral("dorvane-felt-%1x%2").arg(pixels.width()).arg(pixels.height());
    QPixmap felt;
    // The cache may drop an entry at any time, so a miss is normal and simply draws the felt
    // again.
    if (!QPixmapCache::find(key, &felt)) {
        felt = QPixmap(pixels);
        // Set before the painter is opened, so that the drawing below can use the widget's own
        // coordinates, such as rect(), at any ratio.
        felt.setDevicePixelRatio(ratio);
        QPainter painter(&felt);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(0x20, 0x24, 0x2a));
        const QRectF table = QRectF(rect()).adjusted(kSeatWidth / 3.0, kSeatHeight / 3.0,
                                                     -kSeatWidth / 3.0, -kSeatHeight / 3.0);
        // The rail, then the felt inside it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x5a, 0x3a, 0x1e));
        painter.drawEllipse(table);
        painter.setBrush(QColor(0x1f, 0x7a, 0x3a));
        painter.drawEllipse(table.adjusted(12, 12, -12, -12));
        painter.setPen(QPen(QColor(0x2e, 0x94, 0x4c), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(table.adjusted(30, 30, -30, -30));
        painter.end();
        QPixmapCache::insert(key, felt);
    }
    QPainter painter(this);
    // Copies just the parts to be repainted, so a changed seat text costs a small copy and no
    // ellipses. The target is in widget units, the source in pixmap pixels: at ratio 2 a part at
    // (10, 20) is read from (20, 40).
    for (const QRect& dirty : event->region()) {
        painter.drawPixmap(dirty, felt,
                           QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
    }
}
