# SPDX-License-Identifier: MIT
# Small helpers so that each folder's CMakeLists.txt stays a few lines and a
# new source or test file is picked up without editing them.

# zt_library(NAME DEPS...) — a static library of every *.cpp in the current
# folder except main*.cpp. A folder with no sources yet makes no library.
function(zt_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main[^/]*\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  # The source tree is an include path while building only: what is installed
  # (cmake/engine_install.cmake) offers the public headers alone.
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                            $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>)
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep} OR dep MATCHES "::")
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# zt_test(NAME DEPS...) — one GoogleTest program of every *_test.cpp in the
# current folder, registered with CTest. Tests find their fixtures through
# ZT_FIXTURES_DIR and the built programs through ZT_BIN_DIR.
function(zt_test name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*_helpers.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep} OR dep MATCHES "::")
      target_link_libraries(${name} PRIVATE ${dep})
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZT_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    ZT_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples"
    ZT_BIN_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# zt_position_independent(TARGET) — compiles a static library, and the static
# libraries it links, as position-independent code, so that a shared object
# (the Python module, the GIS layers module) can link them. Only those: the
# programs' other libraries stay as they are.
function(zt_position_independent target)
  get_target_property(aliased ${target} ALIASED_TARGET)
  if(aliased)
    set(target ${aliased})
  endif()
  get_target_property(type ${target} TYPE)
  get_target_property(done ${target} POSITION_INDEPENDENT_CODE)
  if(NOT type STREQUAL "STATIC_LIBRARY" OR done)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE ON)
  get_target_property(deps ${target} LINK_LIBRARIES)
  foreach(dep IN LISTS deps)
    if(TARGET ${dep})
      zt_position_independent(${dep})
    endif()
  endforeach()
endfunction()
