# SPDX-License-Identifier: MIT
# Calls per second of the calculator's geodetic operations.
add_executable(geodesy_bench ${CMAKE_CURRENT_LIST_DIR}/geodesy_bench.cpp)
target_link_libraries(geodesy_bench PRIVATE zonark_geodesy benchmark::benchmark)
