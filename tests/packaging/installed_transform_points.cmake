# SPDX-License-Identifier: MIT
# The installed-package example transform_points (see
# cmake/engine_install_test.cmake): AGD66 -> GDA94 on the demo grid and back,
# onto the map grid, and a point far outside the grid.

# Inside the demo grid, then once far outside it.
run(${PROGRAM} ${GRID} -37.8 144.96 -36.5 146.25)
string(REGEX MATCHALL "[^\n]+" lines "${run_output}")
list(LENGTH lines count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected two lines, got:\n${run_output}")
endif()
foreach(line IN LISTS lines)
  # Status 0, GDA94 position, accuracies, AGD66 position back to 1e-9 degrees,
  # zone 55 eastings and northings from both map grid conversions.
  if(NOT line MATCHES "^0 -3[67]\\.[0-9]+ 14[46]\\.[0-9]+ [0-9.]+ [0-9.]+ (-3[67]\\.[0-9]+) (14[46]\\.[0-9]+) 55 ([0-9.]+) ([0-9.]+) ([0-9.]+) ([0-9.]+)$")
    message(FATAL_ERROR "unexpected line: ${line}")
  endif()
endforeach()
if(NOT CMAKE_MATCH_1 STREQUAL "-36.500000000" OR NOT CMAKE_MATCH_2 STREQUAL "146.250000000")
  message(FATAL_ERROR "the point did not come back: ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
endif()
execute_process(COMMAND ${PROGRAM} ${GRID} -10.0 100.0
  RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 1 OR NOT out MATCHES "^1 nan nan the point is outside")
  message(FATAL_ERROR "outside point: status ${status}, ${out}")
endif()
