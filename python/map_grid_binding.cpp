// SPDX-License-Identifier: MIT
// The transformer's map grid conversions over numpy arrays. A point that
// has no place on the grid (a northing no latitude has) is not an error: its
// `ok` is False and its numbers are not to be used.
#include "python/map_grid_binding.h"

#include <tesserant/map_grid.h>

#include <string>

#include "python/arrays.h"
#include "python/choice.h"
#include "python/result_types.h"

namespace tesserant::python {

namespace {

namespace mg = tesserant::map_grid;
using namespace pybind11::literals;

mg::Ellipsoid ellipsoidNamed(const std::string& name) {
    return choose<mg::Ellipsoid>("ellipsoid", name,
                                 {{"ans", mg::Ellipsoid::Ans}, {"grs80", mg::Ellipsoid::Grs80}});
}

}  // namespace

void bindMapGrid(py::module_& parent) {
    py::options options;
    options.disable_function_signatures();
    py::module_ m = parent.def_submodule(
        "map_grid", R"(The Tesserant programs' map grid conversions for numpy arrays.

Geographic coordinates to and from the 6-degree Transverse Mercator zones
(AMG on the ANS ellipsoid for AGD66/AGD84, MGA on GRS80 for GDA94; k0
0.9996, false origin 500000 m E, 10000000 m N), by Redfearn's series, as
tesserant and tesserant-batch convert map grid point files.

Degrees, latitudes north positive, longitudes east positive; metres.
ellipsoid is "ans" or "grs80". Arguments are numpy arrays, lists or
scalars, broadcast against each other; every result array has the
broadcast shape, and ok (bool) says where the conversion succeeded.
)");
    py::object gridPoints =
        addResultType(m, "GridPoints", "zone easting northing ok",
                      "Map grid points: zone (int32), easting, northing (m), ok (bool).");
    py::object geoPoints = addResultType(m, "GeoPoints", "lat lon ok",
                                         "Geographic points: lat, lon (degrees), ok (bool).");

    m.def(
        "zone_of",
        [](const py::object& lon) {
            auto [zone] = mapElements<1>(
                {lon}, [](const double* in, double* out) { out[0] = mg::zoneOf(in[0]); });
            return zone.attr("astype")("int32");
        },
        "lon"_a,
        "zone_of(lon) -> int32 array\n\nThe zone holding each longitude, as the programs choose "
        "it.");

    m.def(
        "to_grid",
        [gridPoints](const py::object& lat, const py::object& lon, const std::string& ellipsoid,
                     const py::object& zone) {
            const mg::Ellipsoid el = ellipsoidNamed(ellipsoid);
            checkZones(zone, 0);
            auto [z, e, n,
                  ok] = mapElements<4>({lat, lon, zone}, [el](const double* in, double* out) {
                const mg::ToGridResult r = mg::toGrid(el, in[0], in[1], static_cast<int>(in[2]));
                out[0] = r.point.zone;
                out[1] = r.point.easting;
                out[2] = r.point.northing;
                out[3] = r.ok ? 1.0 : 0.0;
            });
            return gridPoints(z.attr("astype")("int32"), e, n, ok.attr("astype")("bool"));
        },
        "lat"_a, "lon"_a, py::kw_only(), "ellipsoid"_a, "zone"_a = 0,
        "to_grid(lat, lon, *, ellipsoid, zone=0) -> GridPoints(zone, easting, northing, ok)\n\n"
        "Geographic points to map grid coordinates, in the zone holding each longitude "
        "(zone=0) or in the zone given.");

    m.def(
        "to_geographic",
        [geoPoints](const py::object& zone, const py::object& easting, const py::object& northing,
                    const std::string& ellipsoid) {
            const mg::Ellipsoid el = ellipsoidNamed(ellipsoid);
            checkZones(zone, 1);
            auto [lat, lon, ok] =
                mapElements<3>({zone, easting, northing}, [el](const double* in, double* out) {
                    const mg::ToGeoResult r =
                        mg::toGeographic(el, mg::GridPoint{static_cast<int>(in[0]), in[1], in[2]});
                    out[0] = r.point.lat;
                    out[1] = r.point.lon;
                    out[2] = r.ok ? 1.0 : 0.0;
                });
            return geoPoints(lat, lon, ok.attr("astype")("bool"));
        },
        "zone"_a, "easting"_a, "northing"_a, py::kw_only(), "ellipsoid"_a,
        "to_geographic(zone, easting, northing, *, ellipsoid) -> GeoPoints(lat, lon, ok)\n\n"
        "Map grid coordinates to geographic points.");
}

}  // namespace tesserant::python
