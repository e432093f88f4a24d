# SPDX-License-Identifier: MIT
# GeographicLib (Debian libgeographiclib-dev) as the target
# GeographicLib::GeographicLib: geodesics and the exact Transverse Mercator of
# the engine library. Debian ships a find module only, no package
# configuration, so the target is made here, for the build and for a project
# that finds the installed Tesserant package alike.
list(APPEND CMAKE_MODULE_PATH /usr/share/cmake/geographiclib)
find_package(GeographicLib REQUIRED)
if(NOT TARGET GeographicLib::GeographicLib)
  add_library(GeographicLib::GeographicLib INTERFACE IMPORTED)
  set_target_properties(GeographicLib::GeographicLib PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${GeographicLib_INCLUDE_DIRS}"
    INTERFACE_LINK_LIBRARIES "${GeographicLib_LIBRARIES}")
endif()
