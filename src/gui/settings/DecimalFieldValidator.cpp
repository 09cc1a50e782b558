#include "gui/settings/DecimalFieldValidator.h"

#include "settings/SettingsForm.h"

DecimalFieldValidator::DecimalFieldValidator(NumberFormat format, QObject* parent)
    : QValidator(parent) {
    setFormat(format);
}

void DecimalFieldValidator::setFormat(NumberFormat format) {
    m_allowed = QString::fromLatin1(NumberFieldCharacters(format));
    emit changed();
}

QString DecimalFieldValidator::filtered(const QString& text) const {
    QString kept;
    for (const QChar c : text) {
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
