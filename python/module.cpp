// SPDX-License-Identifier: MIT
// The Python module `tesserant`.
#include <pybind11/pybind11.h>

#include "python/geodesy_binding.h"
#include "python/grid_binding.h"
#include "python/map_grid_binding.h"

PYBIND11_MODULE(tesserant, m) {
    m.doc() = R"(Tesserant: AGD66/AGD84 <-> GDA94 with NTv2 grid shift files, for numpy.

Open a grid once, then move whole arrays of points through it:

    import numpy as np, tesserant
    grid = tesserant.Grid("/path/to/AGD66_GDA94.gsb")
    r = grid.transform(np.array([-37.8]), np.array([144.96]), to="gda94")
    r.lat, r.lon, r.lat_accuracy, r.lon_accuracy, r.status

Degrees everywhere, longitudes east positive; accuracies in metres (NaN
when unknown); status 0 moved, 1 outside all grids, 2 failed.

tesserant.map_grid converts to and from map grid zones as the programs do;
tesserant.geodesy holds the Zonark calculator's zones, factors, geodesics
and VicGrid. Both take and return numpy arrays the same way.
)";
    tesserant::python::bindGrid(m);
    tesserant::python::bindMapGrid(m);
    tesserant::python::bindGeodesy(m);
}
