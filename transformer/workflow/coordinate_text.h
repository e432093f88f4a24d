// SPDX-License-Identifier: MIT
// The values of point-file fields, read strictly: a field gives a value only
// when it is wholly one value of its form, with nothing but blanks (and
// tabs) around it. "32O591.608", "5S", "abc" or "-37 48 44.1" read as
// decimal degrees are refused, never taken for their leading number: a
// typing slip must give a refused line, not a different point.
#pragma once

#include <string_view>

namespace tesserant {

// A decimal number: an optional sign, digits with an optional decimal
// point, an optional exponent. Not "inf", "nan" or hexadecimal; the value
// must be finite.
bool readDecimalText(std::string_view text, double& value);

// A whole number that fits an int: an optional sign and digits.
bool readIntegerText(std::string_view text, int& value);

// An angle of degrees, minutes and seconds given as three texts (integer,
// integer, decimal number), in radians. One negative part makes the whole
// angle negative, and so does a minus on zero degrees ("-0 30 00" is half a
// degree west or south, as the writers put it). Minutes and seconds of 60 or
// more are refused.
bool readDmsTexts(std::string_view degrees, std::string_view minutes, std::string_view seconds,
                  double& radians);

// "d m s" in one text, the three parts separated by blanks; more or fewer
// parts are refused.
bool readDmsText(std::string_view text, double& radians);

// The packed form ddd.mmss followed by decimals of seconds, in radians. A
// point is required and may not be the first character; after it come only
// digits: none, two of minutes, or two of minutes, two of seconds and any
// decimals (a single digit of minutes or seconds is refused: "37.4" or
// "37.452" would mean 40 minutes or 20 seconds in the packed notation, but
// the column rule reads 4 minutes or 2 seconds). A minus on zero degrees
// makes the angle negative; minutes or seconds of 60 or more are refused.
bool readPackedText(std::string_view text, double& radians);

}  // namespace tesserant
