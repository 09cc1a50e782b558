#include "gui/settings/DecimalField.h"

#include "gui/base/AnsiQt.h"
#include "gui/settings/DecimalFieldValidator.h"
#include "presenters/ControlFeedback.h"

#include <limits>

DecimalField::DecimalField(NumberFieldBounds bounds, NumberFormat format, QWidget* parent)
    : DecimalField(parent) {
    setRules(bounds, format);
}

DecimalField::DecimalField(QWidget* parent)
    : QLineEdit(parent), m_bounds{std::numeric_limits<long double>::lowest(),
                                  std::numeric_limits<long double>::max()},
      m_validator(new DecimalFieldValidator(m_format, this)) {
    setValidator(m_validator);
    connect(this, &QLineEdit::editingFinished, this, [this] { putText(text()); });
}

void DecimalField::setRules(NumberFieldBounds bounds, NumberFormat format) {
    m_bounds = bounds;
    m_format = format;
    m_validator->setFormat(format);
}

void DecimalField::putText(const QString& text) {
    // Characters outside Windows-1252 become "?" on the way, which the rules drop like any
    // other foreign character.
    const NumberFieldOutcome outcome =
        settleNumberField(ToAnsi(text), m_bounds, m_format, ValueInForce ? ValueInForce() : 0);
    const QString shown = fromAnsi(outcome.Text);
    setPlaceholderText(fromAnsi(outcome.Placeholder));
    if (shown != this->text()) {
        setText(shown);
    }
    emit settled(fromAnsi(outcome.Note));
}
