// SPDX-License-Identifier: MIT
// Numbers in the C locale's form, whatever the user's locale: QApplication
// takes the whole locale from the environment, and with a decimal-comma
// locale every printf and strtod of the engine would write and read
// "144,25" where the files, the log and the form's fields use "144.25".
#pragma once

namespace tesserant::shell {

// Puts LC_NUMERIC back to "C" and makes Qt's default locale the C locale;
// call it after the QApplication is made. Dates, messages and the rest of
// the user's locale stay as they are.
void keepNumbersInCForm();

}  // namespace tesserant::shell
