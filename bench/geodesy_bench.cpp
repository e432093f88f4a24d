// SPDX-License-Identifier: MIT
// Calls per second of each geodetic operation of the calculator, on GDA94,
// for points around Victoria. Each benchmark cycles through a small set of
// inputs so that no single value is special.
#include <benchmark/benchmark.h>

#include <array>

#include "calculator/geodesy/geodesy.h"

namespace {

using namespace zonark::geodesy;

constexpr std::array<double, 4> kLatitudes{37.95103342, 37.65282114, 36.2, 38.7};
constexpr std::array<double, 4> kLongitudes{144.42486789, 143.92649553, 146.1, 147.9};
constexpr std::array<double, 4> kEastings{273741.297, 228854.052, 600123.4, 712000.0};
constexpr std::array<double, 4> kNorthings{5796489.777, 5828259.038, 5990000.0, 5712000.0};
constexpr std::array<double, 4> kVicEastings{2497065.127, 2600000.0, 2350000.0, 2800000.0};
constexpr std::array<double, 4> kVicNorthings{2409372.186, 2550000.0, 2300000.0, 2450000.0};

// Runs op(i) for i cycling 0..3 and reports calls per second.
template <typename Op>
void run(benchmark::State& state, Op op) {
    selectDatum(94);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(i));
        i = (i + 1) & 3;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_geoToGrid(benchmark::State& s) {
    run(s, [](std::size_t i) { return geoToGrid(55, kLatitudes[i], kLongitudes[i]); });
}
void BM_gridToGeo(benchmark::State& s) {
    run(s, [](std::size_t i) { return gridToGeo(55, kEastings[i], kNorthings[i]); });
}
void BM_gridFactors(benchmark::State& s) {
    run(s, [](std::size_t i) {
        double k, h, c, g;
        gridFactors(kEastings[i], kNorthings[i], 100.0, &k, &h, &c, &g);
        return k + h + c + g;
    });
}
void BM_geoFactors(benchmark::State& s) {
    run(s, [](std::size_t i) {
        double k, h, c, g;
        geoFactors(kLatitudes[i], kLongitudes[i], 100.0, 55, &k, &h, &c, &g);
        return k + h + c + g;
    });
}
void BM_gridBearingDistance(benchmark::State& s) {
    run(s, [](std::size_t i) {
        return gridBearingDistance(kEastings[i], kNorthings[i], kEastings[(i + 1) & 3],
                                   kNorthings[(i + 1) & 3]);
    });
}
void BM_gridFromBearingDistance(benchmark::State& s) {
    run(s, [](std::size_t i) {
        return gridFromBearingDistance(kEastings[i], kNorthings[i], 40.0 + 75.0 * i, 54972.27);
    });
}
void BM_geodeticInverse(benchmark::State& s) {
    run(s, [](std::size_t i) {
        return geodeticInverse(kLatitudes[i], kLongitudes[i], kLatitudes[(i + 1) & 3],
                               kLongitudes[(i + 1) & 3]);
    });
}
void BM_geodeticDirect(benchmark::State& s) {
    run(s, [](std::size_t i) {
        return geodeticDirect(kLatitudes[i], kLongitudes[i], 40.0 + 75.0 * i, 54972.27);
    });
}
void BM_geoToVicGrid(benchmark::State& s) {
    run(s, [](std::size_t i) { return geoToVicGrid(kLatitudes[i], kLongitudes[i]); });
}
void BM_vicGridToGeo(benchmark::State& s) {
    run(s, [](std::size_t i) { return vicGridToGeo(kVicEastings[i], kVicNorthings[i]); });
}
void BM_geoToPseudo(benchmark::State& s) {
    run(s, [](std::size_t i) { return geoToPseudo(kLatitudes[i], kLongitudes[i]); });
}
void BM_pseudoToGeo(benchmark::State& s) {
    run(s, [](std::size_t i) { return pseudoToGeo(kEastings[i] + 100000.0, kNorthings[i]); });
}
void BM_packedToDegrees(benchmark::State& s) {
    run(s, [](std::size_t i) { return dmsToDegrees(packedToDms(kLongitudes[i])); });
}
void BM_degreesToDms(benchmark::State& s) {
    run(s, [](std::size_t i) { return degreesToDms(kLongitudes[i]); });
}
void BM_degreesToPacked(benchmark::State& s) {
    run(s, [](std::size_t i) { return degreesToPacked(kLongitudes[i]); });
}
void BM_formatLatLong(benchmark::State& s) {
    run(s, [](std::size_t i) { return formatLatLong(kLatitudes[i], kLongitudes[i]); });
}
void BM_formatAngle(benchmark::State& s) {
    run(s, [](std::size_t i) { return formatAngle(kLongitudes[i] - 146.0); });
}

BENCHMARK(BM_geoToGrid);
BENCHMARK(BM_gridToGeo);
BENCHMARK(BM_gridFactors);
BENCHMARK(BM_geoFactors);
BENCHMARK(BM_gridBearingDistance);
BENCHMARK(BM_gridFromBearingDistance);
BENCHMARK(BM_geodeticInverse);
BENCHMARK(BM_geodeticDirect);
BENCHMARK(BM_geoToVicGrid);
BENCHMARK(BM_vicGridToGeo);
BENCHMARK(BM_geoToPseudo);
BENCHMARK(BM_pseudoToGeo);
BENCHMARK(BM_packedToDegrees);
BENCHMARK(BM_degreesToDms);
BENCHMARK(BM_degreesToPacked);
BENCHMARK(BM_formatLatLong);
BENCHMARK(BM_formatAngle);

}  // namespace

BENCHMARK_MAIN();
