// What may be typed into a number field: characters that can belong to a decimal number are
// kept and any other is dropped, so a typed letter is refused and a pasted text is cleaned.
// The other decimal separator ("," where "." is the own) is taken for the own one while the
// text holds none, as the settings file is read.
#pragma once

#include "common/NumberFormat.h"

#include <QString>
#include <QValidator>

class DecimalFieldValidator : public QValidator {
    Q_OBJECT

public:
    explicit DecimalFieldValidator(NumberFormat format, QObject* parent = nullptr);

    void setFormat(NumberFormat format);
    // The text without the characters that cannot belong to a decimal number.
    QString filtered(const QString& text) const;

    State validate(QString& input, int& pos) const override;

private:
    QString m_allowed;
    QChar m_separator;
    QChar m_foreign;
};
