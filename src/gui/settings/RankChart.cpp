#include "gui/settings/RankChart.h"

#include "ui_RankChart.h"

#include "gui/base/AnsiQt.h"
#include "settings/SettingsForm.h"

#include <QFont>
#include <QKeyEvent>

namespace {

QString chartText() {
    QStringList lines;
    for (const std::string& line : rankChartLines()) {
        lines << fromAnsi(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

RankChart::RankChart(QWidget* parent)
    : QWidget(parent, Qt::Dialog), m_ui(std::make_unique<Ui::RankChart>()) {
    m_ui->setupUi(this);
    // "Courier" may be missing; the columns only line up in a fixed-pitch face.
    QFont font = m_ui->Memo1->font();
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    m_ui->Memo1->setFont(font);
    m_ui->Memo1->setPlainText(chartText());
    // Read-only, but the keys still move through the chart and scroll it.
    m_ui->Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_ui->Memo1->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_ui->Memo1);
}

RankChart::~RankChart() = default;

void RankChart::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
