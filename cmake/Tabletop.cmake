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
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} tt_test_support GTest::gtest GTest::gtest_main)
  # NO_PRETTY_VALUES: parameterised tests are named by their index or name generator, never
  # by the raw bytes of a parameter (which change between builds).
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "TT_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
