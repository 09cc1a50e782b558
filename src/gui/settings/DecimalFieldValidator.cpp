#include "gui/settings/DecimalFieldValidator.h"

#include "settings/SettingsForm.h"

DecimalFieldValidator::DecimalFieldValidator(NumberFormat format, QObject* parent)
    : QValidator(parent) {
    setFormat(format);
}

void DecimalFieldValidator::setFormat(NumberFormat format) {
    m_allowed = QString::fromLatin1(numberFieldCharacters(format));
    m_separator = QChar::fromLatin1(format.DecimalSeparator);
    m_foreign = QChar::fromLatin1(format.DecimalSeparator == '.' ? ',' : '.');
    emit changed();
}

QString DecimalFieldValidator::filtered(const QString& text) const {
    QString kept;
    const bool foreignIsSeparator = !text.contains(m_separator);
    for (QChar c : text) {
        if (foreignIsSeparator && c == m_foreign) {
            c = m_separator;
        }
        if (m_allowed.contains(c)) {
            kept += c;
        }
    }
    return kept;
}

QValidator::State DecimalFieldValidator::validate(QString& input, int& pos) const {
    // Dropping instead of answering Invalid lets a pasted "1a5" become "15"; the cursor
    // keeps its place among the characters that stay.
    const QString kept = filtered(input);
    if (kept != input) {
        pos = static_cast<int>(filtered(input.left(pos)).size());
        input = kept;
    }
    return Acceptable;
}
