// SPDX-License-Identifier: MIT
#include "transformer/shell/number_field.h"

#include <QRegularExpression>

namespace tesserant::shell {

QValidator::State NumberValidator::validate(QString& input, int&) const {
    static const QRegularExpression wholeNumber(R"(^\s*[-+]?\d+\s*$)");
    static const QRegularExpression decimalNumber(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)\s*$)");
    static const QRegularExpression wholeStart(R"(^\s*[-+]?\s*$)");
    static const QRegularExpression decimalStart(R"(^\s*[-+]?\.?\s*$)");
    if (!whole_ && !input.contains('.') && input.count(',') == 1) input.replace(',', '.');
    if ((whole_ ? wholeNumber : decimalNumber).match(input).hasMatch()) return Acceptable;
    if ((whole_ ? wholeStart : decimalStart).match(input).hasMatch()) return Intermediate;
    return Invalid;
}

}  // namespace tesserant::shell
