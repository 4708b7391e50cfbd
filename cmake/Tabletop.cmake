# Helpers shared by every module's CMakeLists.txt.

find_package(PkgConfig REQUIRED)

# Warnings are errors in our own code; third-party headers come in as SYSTEM includes.
set(TT_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter -Wno-missing-field-initializers
    # g++ 12 reports false positives for std::string concatenation at -O3
    -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)

# Adds every direct sub-folder of DIR that has a CMakeLists.txt, in name order, skipping
# the folders that are added on their own (platform under src, support under tests).
function(tt_add_module_dirs dir)
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    set(path ${CMAKE_SOURCE_DIR}/${dir}/${child})
    if(IS_DIRECTORY ${path} AND EXISTS ${path}/CMakeLists.txt)
      if(NOT "${dir}/${child}" STREQUAL "src/platform" AND NOT "${dir}/${child}" STREQUAL "tests/platform"
         AND NOT "${dir}/${child}" STREQUAL "tests/support")
        add_subdirectory(${path})
      endif()
    endif()
  endforeach()
endfunction()

# tt_module(NAME <target> [DEPS targets...] [PKGS pkg-config names...] [LIBS raw libs...])
# A static library of every .cpp in the calling folder (recursively). Public include root
# is src/, so headers are included as "platform/core/World.h" or "game/AutoManager.h".
function(tt_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;PKGS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # Headers only (or a module still being started): an interface library.
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${M_NAME} STATIC ${sources})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${M_NAME} PRIVATE ${TT_WARNINGS})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
  foreach(pkg ${M_PKGS})
    string(MAKE_C_IDENTIFIER "TT_PKG_${pkg}" var)
    if(NOT TARGET PkgConfig::${var})
      pkg_check_modules(${var} REQUIRED IMPORTED_TARGET GLOBAL ${pkg})
    endif()
    target_link_libraries(${M_NAME} PRIVATE PkgConfig::${var})
  endforeach()
  if(M_LIBS)
    target_link_libraries(${M_NAME} PRIVATE ${M_LIBS})
  endif()
endfunction()

# Test build time. Test programs share one precompiled header (TT_PCH; tt_test_support makes
# it: gtest, the standard headers and the engine core that nearly every test includes) and, in
# Release builds, compile their own sources at TT_TEST_OPT: a test source is mostly gtest
# macros and fixtures whose optimisation only costs build time, while the engine and game code
# under test keeps the build's -O3. A program whose flags part from tt_test_support's (another
# definition, say) compiles without the header, with a warning, rather than failing.
option(TT_PCH "Test programs share the precompiled headers of tt_test_support" ON)
set(TT_TEST_OPT "-O1" CACHE STRING "Optimisation of the test programs' own sources in Release (empty: the build's)")
# ccache takes a precompiled header as an input like any other, but reuses what was compiled
# with one only when told that the header's macros and time stamps may be ignored.
set(TT_TEST_LAUNCHER "")
if(TT_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(TT_TEST_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# The options above for a test program (or, with `DONOR`, for tt_test_support itself).
function(tt_fast_build target)
  cmake_parse_arguments(F "DONOR" "" "" ${ARGN})
  if(TT_TEST_OPT)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:${TT_TEST_OPT}>)
  endif()
  if(TT_PCH)
    if(F_DONOR)
      target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <algorithm> <cmath> <filesystem> <functional> <map>
                                <memory> <string> <vector> "${CMAKE_SOURCE_DIR}/src/platform/core/Core.h"
                                "${CMAKE_SOURCE_DIR}/tests/support/TestWorld.h")
    else()
      target_precompile_headers(${target} REUSE_FROM tt_test_support)
    endif()
    target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
    if(TT_TEST_LAUNCHER)
      set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${TT_TEST_LAUNCHER}")
    endif()
  endif()
endfunction()

# tt_test(NAME <binary> DEPS targets...)
# One GoogleTest binary of every .cpp in the calling folder, registered with CTest.
function(tt_test)
  cmake_parse_arguments(T "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${T_NAME}: no test sources yet, skipped")
    return()
  endif()
  add_executable(${T_NAME} ${sources})
  target_compile_options(${T_NAME} PRIVATE ${TT_WARNINGS})
  tt_fast_build(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} tt_test_support GTest::gtest GTest::gtest_main)
  # NO_PRETTY_VALUES: parameterised tests are named by their index or name generator, never
  # by the raw bytes of a parameter (which change between builds).
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "TT_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
