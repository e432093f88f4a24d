// SPDX-License-Identifier: MIT
// Opening a grid of 1000 sub-grids reads their headers only: the time and
// the memory do not depend on how many nodes the sub-grids hold (the nodes
// are left as holes in a sparse file, so even 16 GB of nodes cost no disk).
// Interpolation: getGridShift calls per second on one core, random points
// in the nested demonstration grid.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "common/text_format.h"
#include "tests/support/ntv2_writer.h"
#include "transformer/grid/ascii_grid_reader.h"
#include "transformer/grid/binary_grid_reader.h"
#include "transformer/grid/grid_shift.h"
#include "transformer/platform/fake_prompts.h"

namespace {

using namespace tesserant;

// Resident memory of the process now, in kB.
long residentKb() {
    long pages = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 1000 sub-grids side by side, each `side` x `side` nodes.
std::string writeLargeGrid(const test::TempDir& dir, int side) {
    test::Ntv2Grid grid;
    grid.sparseNodes = true;
    for (int i = 0; i < 1000; ++i) {
        double south = -150000 + i * 10.0;
        grid.subGrids.push_back(test::makeSubGrid(common::format("S%d", i), "NONE", south,
                                                  south + (side - 1) * 0.01, -540000,
                                                  -540000 + (side - 1) * 0.01, 0.01));
    }
    std::string path = dir.file(common::format("large%d.gsb", side));
    test::writeNtv2(path, grid, test::Ntv2Layout::Padded);
    return path;
}

void BM_OpenGrid1000SubGrids(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    test::TempDir dir;
    const std::string path = writeLargeGrid(dir, side);
    grid::GridMessages messages;
    const long before = residentKb();
    long grown = 0;
    for (auto _ : state) {
        auto file = grid::GridFile::open(path);
        bool padded = grid::probeGridLayout(*file);
        auto table = grid::readBinaryGridHeaders(*file, padded, messages);
        if (!table || table->size() != 1000) state.SkipWithError("grid not read");
        grown = std::max(grown, residentKb() - before);
        benchmark::DoNotOptimize(table);
    }
    state.counters["nodes_per_subgrid"] = static_cast<double>(side) * side;
    state.counters["file_MB"] =
        static_cast<double>(grid::GridFile::open(path)->size()) / (1024.0 * 1024.0);
    state.counters["rss_growth_kB"] = static_cast<double>(grown);
    state.counters["peak_rss_kB"] = static_cast<double>(peakKb());
}
BENCHMARK(BM_OpenGrid1000SubGrids)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_GetGridShift(benchmark::State& state) {
    grid::GridMessages messages;
    grid::GridHandles handles;
    handles.file =
        grid::GridFile::open(std::string(ZT_SAMPLES_DIR) + "/grids/demo_se_australia.gsb");
    if (!handles.file) {
        state.SkipWithError("demo grid missing");
        return;
    }
    auto table =
        grid::readBinaryGridHeaders(*handles.file, grid::probeGridLayout(*handles.file), messages);
    handles.count = static_cast<int>(table->size());
    handles.table = std::make_shared<const grid::SubGridTable>(std::move(*table));

    // Random points over the parent, a fifth of them inside the child.
    constexpr double kDegree = 0.017453292519943295;
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> parentLat(-44, -28), parentLon(138, 154);
    std::uniform_real_distribution<double> childLat(-39, -36), childLon(143, 147);
    std::vector<grid::GridPosition> points(1 << 16);
    for (std::size_t i = 0; i < points.size(); ++i) {
        bool child = i % 5 == 0;
        double lat = child ? childLat(random) : parentLat(random);
        double lon = child ? childLon(random) : parentLon(random);
        points[i] = {lat * kDegree, -lon * kDegree};
    }
    std::size_t i = 0;
    grid::GridPosition out;
    grid::GridShift shift;
    grid::GridFault fault;
    for (auto _ : state) {
        auto result = grid::getGridShift(handles, points[i], out, shift, fault);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (points.size() - 1);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_GetGridShift);

}  // namespace

BENCHMARK_MAIN();
