# SPDX-License-Identifier: MIT
# Installs the engine library for other programs: the public headers, the
# static libraries it is made of (a static library brings its parts along
# only if they are installed too), and a CMake package, so that a project
# writes find_package(Tesserant CONFIG REQUIRED) and links Tesserant::engine.
include(CMakePackageConfigHelpers)

set(ZT_ENGINE_PARTS tesserant_engine tesserant_geoid tesserant_grid tesserant_convert tesserant_platform
    zonark_geodesy)
set_target_properties(tesserant_engine PROPERTIES EXPORT_NAME engine)
install(TARGETS ${ZT_ENGINE_PARTS}
  EXPORT TesserantTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tesserant
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development
  FILES_MATCHING PATTERN "*.h")

set(ZT_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tesserant)
install(EXPORT TesserantTargets NAMESPACE Tesserant:: DESTINATION ${ZT_PACKAGE_DIR}
  COMPONENT Development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TesserantConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TesserantConfig.cmake
  INSTALL_DESTINATION ${ZT_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TesserantConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TesserantConfig.cmake
  ${PROJECT_BINARY_DIR}/TesserantConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/GeographicLibTarget.cmake
  DESTINATION ${ZT_PACKAGE_DIR} COMPONENT Development)

# The package used from outside the tree: installed into a fresh prefix, an
# example program configured and built against it alone, and run.
if(BUILD_TESTING)
  set(ZT_EXAMPLE_FLAGS "")
  if(ENABLE_SANITIZERS)
    set(ZT_EXAMPLE_FLAGS "-fsanitize=address,undefined")
  endif()
  add_test(NAME engine_installed_package
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DEXAMPLE_DIR=${PROJECT_SOURCE_DIR}/examples/transform_points
      -DWORK_DIR=${PROJECT_BINARY_DIR}/engine_install_test
      -DGRID=${PROJECT_SOURCE_DIR}/samples/grids/demo_se_australia.gsb
      -DCXX=${CMAKE_CXX_COMPILER}
      -DFLAGS=${ZT_EXAMPLE_FLAGS}
      -P ${PROJECT_SOURCE_DIR}/cmake/engine_install_test.cmake)
endif()
