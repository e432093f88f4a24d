// SPDX-License-Identifier: MIT
// What a number field of the form lets the user type: a whole number
// (degrees, minutes, zone) or a decimal number (seconds, decimal degrees,
// metres), with a sign, and blanks around it as the program writes them.
// Text that cannot become such a number (a second decimal point, a letter)
// is refused as it is typed or pasted; a decimal comma, as the keypad of a
// decimal-comma locale gives it, is taken as the decimal point.
#pragma once

#include <QValidator>

namespace tesserant::shell {

class NumberValidator : public QValidator {
    Q_OBJECT
  public:
    NumberValidator(bool whole, QObject* parent = nullptr) : QValidator(parent), whole_(whole) {}

    State validate(QString& input, int& position) const override;

  private:
    bool whole_;
};

}  // namespace tesserant::shell
