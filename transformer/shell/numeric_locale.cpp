// SPDX-License-Identifier: MIT
#include "transformer/shell/numeric_locale.h"

#include <QLocale>
#include <clocale>

namespace tesserant::shell {

void keepNumbersInCForm() {
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

}  // namespace tesserant::shell
