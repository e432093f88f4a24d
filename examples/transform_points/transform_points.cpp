// SPDX-License-Identifier: MIT
// Moves points from AGD66 to GDA94 with a grid shift file and back again,
// and puts a point of the result on the MGA map grid:
//
//   transform_points GRID.gsb LAT LON [LAT LON ...]
//
// One line per point: status, the GDA94 latitude and longitude, the
// accuracies, the point back on AGD66, and its MGA zone, easting and northing.
#include <tesserant/engine.h>
#include <tesserant/geodesy.h>
#include <tesserant/map_grid.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4 || (argc - 2) % 2 != 0) {
        std::fprintf(stderr, "usage: %s GRID LAT LON [LAT LON ...]\n", argv[0]);
        return 2;
    }
    tesserant::engine::OpenResult opened = tesserant::engine::Grid::open(argv[1]);
    if (!opened.grid) {
        std::fprintf(stderr, "%s\n", opened.error.c_str());
        return 2;
    }
    std::vector<tesserant::engine::Point> points;
    for (int i = 2; i + 1 < argc; i += 2) {
        points.push_back({std::strtod(argv[i], nullptr), std::strtod(argv[i + 1], nullptr)});
    }
    std::vector<tesserant::engine::Result> gda(points.size());
    opened.grid->transform(points, tesserant::engine::Direction::AgdToGda94, gda);
    int failures = 0;
    for (const tesserant::engine::Result& r : gda) {
        if (r.status != tesserant::engine::Status::Ok) {
            std::printf("%d %.9f %.9f %.*s\n", static_cast<int>(r.status), r.lat, r.lon,
                        static_cast<int>(r.reason.size()), r.reason.data());
            ++failures;
            continue;
        }
        tesserant::engine::Result back =
            opened.grid->transform({r.lat, r.lon}, tesserant::engine::Direction::Gda94ToAgd);
        tesserant::map_grid::ToGridResult mga =
            tesserant::map_grid::toGrid(tesserant::map_grid::Ellipsoid::Grs80, r.lat, r.lon);
        tesserant::geodesy::GridPoint zonark =
            tesserant::geodesy::toGrid(tesserant::geodesy::Datum::Gda94, r.lat, r.lon);
        std::printf("0 %.9f %.9f %.2f %.2f %.9f %.9f %d %.3f %.3f %.3f %.3f\n", r.lat, r.lon,
                    r.latAccuracy, r.lonAccuracy, back.lat, back.lon, mga.point.zone,
                    mga.point.easting, mga.point.northing, zonark.easting, zonark.northing);
    }
    return failures == 0 ? 0 : 1;
}
