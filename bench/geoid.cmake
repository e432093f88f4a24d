# SPDX-License-Identifier: MIT
# Heights through the demonstration geoid model: points per second on one
# core, bilinear and bicubic, in spans of random points and along a line of
# points near one another, one point at a time, and the model's values alone.
add_executable(geoid_bench ${CMAKE_CURRENT_LIST_DIR}/geoid_bench.cpp)
target_link_libraries(geoid_bench PRIVATE tesserant_engine benchmark::benchmark)
target_compile_definitions(geoid_bench PRIVATE ZT_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")
