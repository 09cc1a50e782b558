// A plain coloured panel of the table panel: the panel itself, its strips and the title
// label. It fills itself with its colour and draws its caption centred in its own font.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class ColorPanel : public QFrame {
    Q_OBJECT

public:
    // Without a frame ("no outer bevel"); the colour and caption are set by whoever builds it.
    explicit ColorPanel(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const;
    // The colour of the caption text.
    void setFontColor(const QColor& color);
    QColor fontColor() const;
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};
