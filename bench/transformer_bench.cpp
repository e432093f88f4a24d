// SPDX-License-Identifier: MIT
// Points per second through the public Transformer, one core: spans of
// 4096 random points over Australia (over the demonstration grid for the
// AGD path).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "tesserant/transform.h"

namespace {

using tesserant::engine::Coordinate;
using tesserant::engine::Crs;
using tesserant::engine::PointResult;

std::vector<Coordinate> pointsFor(const Crs& from) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> lat(-43.9, -28.1);
    std::uniform_real_distribution<double> lon(144.0, 150.0);
    std::vector<Coordinate> points(4096);
    tesserant::engine::TransformSetup setup;
    setup.from = Crs(from.datum());
    setup.to = from;
    auto toGrid = tesserant::engine::Transformer::create(setup);
    for (Coordinate& c : points) {
        c = Coordinate{lat(random), lon(random), 100.0, 0};
        if (from.isMapGrid()) c = toGrid.transformer->transform(c).position;
    }
    return points;
}

void transformSpan(benchmark::State& state, int from, int to) {
    tesserant::engine::TransformSetup setup;
    setup.from = *Crs::fromEpsg(from);
    setup.to = *Crs::fromEpsg(to);
    setup.agdGridPath = std::string(ZT_SAMPLES_DIR) + "/grids/demo_se_australia.gsb";
    auto made = tesserant::engine::Transformer::create(setup);
    if (!made) {
        state.SkipWithError(made.message.c_str());
        return;
    }
    const std::vector<Coordinate> in = pointsFor(setup.from);
    std::vector<PointResult> out(in.size());
    for (auto _ : state) {
        made.transformer->transform(in, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(in.size()));
}

BENCHMARK_CAPTURE(transformSpan, gda94_to_gda2020, 4283, 7844);
BENCHMARK_CAPTURE(transformSpan, mga94_to_mga2020, 28355, 7855);
BENCHMARK_CAPTURE(transformSpan, agd66_to_gda94, 4202, 4283);
BENCHMARK_CAPTURE(transformSpan, gda94_to_agd66, 4283, 4202);
BENCHMARK_CAPTURE(transformSpan, agd66_to_gda2020, 4202, 7844);

}  // namespace

BENCHMARK_MAIN();
