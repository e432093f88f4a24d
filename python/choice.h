// SPDX-License-Identifier: MIT
// Keyword arguments that name one of a few choices ("gda94", "agd66", ...),
// in any case; anything else is a ValueError that lists the choices.
#pragma once

#include <pybind11/pybind11.h>

#include <cctype>
#include <initializer_list>
#include <string>
#include <utility>

namespace tesserant::python {

template <typename T>
T choose(const char* argument, const std::string& given,
         std::initializer_list<std::pair<const char*, T>> choices) {
    std::string lower = given;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string names;
    for (const auto& [name, value] : choices) {
        if (lower == name) return value;
        names += names.empty() ? "" : " or ";
        names += std::string("\"") + name + "\"";
    }
    throw pybind11::value_error(std::string(argument) + " must be " + names + ", not \"" + given +
                                "\"");
}

}  // namespace tesserant::python
