// The text boxes of the table panel (hole cards, board, status line): a rich text box that
// only displays one centred line with per-character formatting and takes no input.
#pragma once

#include <QColor>
#include <QTextCharFormat>
#include <QTextEdit>

#include <vector>

// A format merged into the character at a 0-based position of the line.
struct PositionFormat {
    int Position = 0;
    QTextCharFormat Format;
};

class CardTextBox : public QTextEdit {
    Q_OBJECT

public:
    // Read-only, disabled for input, no tab stop, no border, no scroll bars, no word wrap.
    explicit CardTextBox(QWidget* parent = nullptr);

    // The background of the box.
    void setColor(const QColor& color);
    QColor color() const;
    // The colour every character is written in unless formatted otherwise.
    void setBaseTextColor(const QColor& color);
    QColor baseTextColor() const { return m_baseTextColor; }
    // Edges drawn as a soft lowered bevel (1 pixel each); none by default.
    void setBevelEdges(Qt::Edges edges);
    Qt::Edges bevelEdges() const { return m_bevelEdges; }

    // Empties the box and gives it this as its only line, centred, in the box's font and
    // base text colour, with the formats merged into their characters (a position past the
    // end of the line is left alone). One edit: the box is laid out once. The same line
    // with the same formats as the box shows leaves it as it is, neither laid out nor
    // repainted: the monitors draw a panel's boxes again at each street.
    void showLine(const QString& line, const std::vector<PositionFormat>& formats = {});
    // Empties the box, unless it is empty already.
    void clearLine();

protected:
    bool event(QEvent* event) override;

private:
    bool showsAlready(const QString& line, const std::vector<PositionFormat>& formats) const;

    QColor m_baseTextColor;
    Qt::Edges m_bevelEdges;
    // What the last showLine wrote, in the base colour of then.
    QString m_shownLine;
    std::vector<PositionFormat> m_shownFormats;
    QColor m_shownBaseColor;
};
