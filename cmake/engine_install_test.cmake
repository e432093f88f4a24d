# SPDX-License-Identifier: MIT
# Installs the engine's package into a fresh prefix, builds the example
# program against it with a configure of its own (nothing of the source or
# build tree on its paths), runs it on the demo grid and checks its lines.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component Development)
foreach(part include/tesserant/engine.h include/tesserant/geodesy.h include/tesserant/map_grid.h)
  if(NOT EXISTS ${prefix}/${part})
    message(FATAL_ERROR "not installed: ${part}")
  endif()
endforeach()
run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${WORK_DIR}/build -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)

# Inside the demo grid, then once far outside it.
run(${WORK_DIR}/build/transform_points ${GRID} -37.8 144.96 -36.5 146.25)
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
execute_process(COMMAND ${WORK_DIR}/build/transform_points ${GRID} -10.0 100.0
  RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 1 OR NOT out MATCHES "^1 nan nan the point is outside")
  message(FATAL_ERROR "outside point: status ${status}, ${out}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
