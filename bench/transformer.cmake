# SPDX-License-Identifier: MIT
# The engine's Transformer: points per second on one core for the common
# paths (GDA94 -> GDA2020, MGA94 -> MGA2020, AGD66 -> GDA94 through the
# demonstration grid), one point at a time and in spans.
add_executable(transformer_bench ${CMAKE_CURRENT_LIST_DIR}/transformer_bench.cpp)
target_link_libraries(transformer_bench PRIVATE tesserant_engine benchmark::benchmark)
target_compile_definitions(transformer_bench PRIVATE ZT_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")
