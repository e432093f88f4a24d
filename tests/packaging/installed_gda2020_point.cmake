# SPDX-License-Identifier: MIT
# The installed-package example gda2020_point (see
# cmake/engine_install_test.cmake): the mark ALIC moved from GDA94 to GDA2020
# in 3D, to every digit the GDA2020 Technical Manual publishes for it.
run(${PROGRAM})
string(REGEX MATCHALL "[^\n]+" lines "${run_output}")
list(GET lines -1 alic)
if(NOT alic STREQUAL "ALIC GDA2020 (3D)  -23 40 12.39650  133 53 07.87779  603.2489")
  message(FATAL_ERROR "ALIC on GDA2020:\n${run_output}")
endif()
