#include "gui/settings/DecimalFieldValidator.h"

#include "settings/SettingsValues.h"

#include <limits>
#include <string>

DecimalFieldValidator::DecimalFieldValidator(NumberFormat format, QObject* parent)
    : QValidator(parent) {
    setFormat(format);
}

void DecimalFieldValidator::setFormat(NumberFormat format) {
    // The field rules of the core decide which characters a number text keeps; ask them
    // about each printable character once instead of keeping a second list here.
    constexpr NumberFieldBounds anyValue{std::numeric_limits<long double>::lowest(),
                                         std::numeric_limits<long double>::max()};
    m_allowed.clear();
    for (char c = ' '; c <= '~'; ++c) {
        if (!NumberFieldText(std::string(1, c), anyValue, format).empty()) {
            m_allowed += QChar::fromLatin1(c);
        }
    }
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
