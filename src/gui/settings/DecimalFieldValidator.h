// What may be typed into a number field: characters that can belong to a decimal number are
// kept and any other is dropped, so a typed letter is refused and a pasted text is cleaned.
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
};
