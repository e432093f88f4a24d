// SPDX-License-Identifier: MIT
#include "python/result_types.h"

namespace tesserant::python {

namespace py = pybind11;

py::object addResultType(py::module_& m, const std::string& name, const std::string& fields,
                         const std::string& doc) {
    py::object type = py::module_::import("collections").attr("namedtuple")(name, fields);
    type.attr("__module__") = m.attr("__name__");
    type.attr("__doc__") = doc;
    m.attr(name.c_str()) = type;
    return type;
}

}  // namespace tesserant::python
