# SPDX-License-Identifier: MIT
# The grid engine: opening a large grid (headers only) and interpolation
# calls per second. The benchmark writes its own grid files with the test
# support's NTv2 writer, compiled in here so that it builds without tests.
add_executable(grid_bench ${CMAKE_CURRENT_LIST_DIR}/grid_bench.cpp
               ${PROJECT_SOURCE_DIR}/tests/support/ntv2_writer.cpp)
target_include_directories(grid_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(grid_bench PRIVATE tesserant_grid tesserant_platform benchmark::benchmark)
target_compile_definitions(grid_bench PRIVATE ZT_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")
