// A number field of the settings dialog: one decimal number in seconds, shown with one
// decimal and kept within its bounds whenever a text is put in or the user leaves the field.
#pragma once

#include "common/NumberFormat.h"
#include "settings/SettingsValues.h"

#include <QLineEdit>

#include <functional>

class DecimalFieldValidator;

class DecimalField : public QLineEdit {
    Q_OBJECT

public:
    DecimalField(NumberFieldBounds bounds, NumberFormat format, QWidget* parent = nullptr);
    // For the dialog's .ui file: no bounds and a "." separator until setRules is called.
    explicit DecimalField(QWidget* parent = nullptr);

    void setRules(NumberFieldBounds bounds, NumberFormat format);
    NumberFieldBounds bounds() const { return m_bounds; }

    // Puts a text in (loading, "Default Settings"): the other decimal separator is read as
    // the own one, foreign characters are dropped, a value outside the bounds becomes the
    // nearer bound, one decimal is shown. A text that is no number after that (an empty one)
    // is shown as it is, with the value in force as placeholder. Emits settled.
    void putText(const QString& text);

    // The value the monitors keep while the text cannot be read; 0 when not set.
    std::function<long double()> ValueInForce;

signals:
    // After the rules were applied: the value in force and why the text changed, empty
    // when it did not.
    void settled(const QString& note);

private:
    NumberFieldBounds m_bounds;
    NumberFormat m_format;
    DecimalFieldValidator* m_validator;
};
