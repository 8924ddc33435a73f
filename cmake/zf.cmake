# The project's libraries are object libraries: component classes register themselves from
# static initialisers, so a program must link every object file of the libraries it uses, not
# only those it references. zf_link() links a library with everything below it, each once.
# Warnings fail the build (CI relies on it); turn off to try a new compiler without stopping.
option(ZF_WERROR "Treat compiler warnings as errors" ON)
set(ZF_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(ZF_WERROR)
  list(APPEND ZF_WARNINGS -Werror)
endif()
# g++ 12 reports a false -Wrestrict inside libstdc++'s string concatenation at -O3
# (std::string operator+ inlined into a memcpy it cannot bound): it stops Release builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ZF_WARNINGS -Wno-restrict)
endif()
# On a precompiled header g++ 12 inlines some string concatenations differently, and reports
# the same kind of false bound there (-Warray-bounds, -Wstringop-overflow).
if(ZF_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ZF_WARNINGS -Wno-array-bounds -Wno-stringop-overflow)
endif()
# Identical floating-point results on every compiler and processor: replays and seeded runs
# depend on it.
set(ZF_FLOAT -ffp-contract=off)

# Precompiled headers (ZF_PCH): the library headers nearly every file includes (nlohmann-json
# through the reflection headers, glm through the math types, GoogleTest in tests), compiled once
# per build and reused by every target; new files pick them up by themselves. Only standard and
# third-party headers that the files include anyway: our own stay included where they are used.
set(ZF_PCH_HEADERS <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <algorithm> <cmath>
                   <filesystem> <fstream> <functional> <memory> <string> <vector>)

# zf_pch(NAME HEADERS... [DEPS ...]): NAME holds the precompiled HEADERS for the targets that
# zf_use_pch() points at it; DEPS give the headers' include folders and definitions.
function(zf_pch name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT ZF_PCH)
    return()
  endif()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
  target_compile_options(${name} PRIVATE ${ZF_WARNINGS} ${ZF_FLOAT})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS})
endfunction()

function(zf_use_pch target pch)
  if(ZF_PCH)
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

zf_pch(zf_pch ${ZF_PCH_HEADERS} DEPS nlohmann_json::nlohmann_json glm::glm)

# zf_library(NAME DIR [DEPS ...]): one library from every .cpp in DIR and its subfolders (but those
# declared before as libraries of their own). DEPS may name our libraries and imported ones.
# Headers are included by their path below src/.
function(zf_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  list(FILTER srcs EXCLUDE REGEX ".*/main\\.cpp$")
  # A subfolder declared earlier as a library of its own belongs to that library.
  get_property(taken GLOBAL PROPERTY ZF_LIBRARY_DIRS)
  foreach(sub ${taken})
    string(FIND "${sub}" "${dir}/" nested)
    if(NOT nested EQUAL 0)
      continue()
    endif()
    foreach(f ${srcs} ${hdrs})
      string(FIND "${f}" "${CMAKE_SOURCE_DIR}/${sub}/" at)
      if(at EQUAL 0)
        list(REMOVE_ITEM srcs ${f})
        list(REMOVE_ITEM hdrs ${f})
      endif()
    endforeach()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZF_LIBRARY_DIRS ${dir})
  set_property(GLOBAL PROPERTY ZF_DEPS_${name} "${ARG_DEPS}")
  set_property(GLOBAL PROPERTY ZF_FILES_${name} "${srcs};${hdrs}")
  set_property(GLOBAL APPEND PROPERTY ZF_HEADER_OWNERS "${name}")
  foreach(h ${hdrs})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${h})
    set_property(GLOBAL PROPERTY ZF_OWNER_${rel} ${name})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZF_LIBRARIES ${name})
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} OBJECT ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${ZF_WARNINGS} ${ZF_FLOAT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  zf_use_pch(${name} zf_pch)
endfunction()

# The names of our libraries among `libs` and everything they depend on.
function(zf_closure out)
  get_property(ours GLOBAL PROPERTY ZF_LIBRARIES)
  set(seen "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo lib)
    if(lib IN_LIST seen OR NOT lib IN_LIST ours)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_property(deps GLOBAL PROPERTY ZF_DEPS_${lib})
    list(APPEND todo ${deps})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Every library depends (directly or not) on the library of each header its files include, and
# no library depends on itself; configuring fails with the list of what breaks this.
function(zf_check_dependencies)
  get_property(libs GLOBAL PROPERTY ZF_HEADER_OWNERS)
  set(problems "")
  foreach(lib ${libs})
    zf_closure(reach ${lib})
    get_property(deps GLOBAL PROPERTY ZF_DEPS_${lib})
    zf_closure(below ${deps})
    if(lib IN_LIST below)
      list(APPEND problems "${lib} depends on itself through ${deps}")
    endif()
    get_property(files GLOBAL PROPERTY ZF_FILES_${lib})
    foreach(f ${files})
      if(NOT EXISTS ${f})
        continue()
      endif()
      file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
      foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
        get_property(owner GLOBAL PROPERTY ZF_OWNER_${header})
        if(owner AND NOT owner IN_LIST reach)
          file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
          list(APPEND problems "${rel} includes ${header} (${owner}), which ${lib} does not depend on")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "library dependencies do not match the includes:\n  ${text}")
  endif()
endfunction()

function(zf_link target)
  zf_closure(libs ${ARGN})
  foreach(lib ${libs})
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
endfunction()

# zf_executable(NAME SOURCES... DEPS ...)
function(zf_executable name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${ZF_WARNINGS} ${ZF_FLOAT})
  zf_link(${name} ${ARG_DEPS})
  zf_use_pch(${name} zf_pch)
endfunction()

# A test's time limit; tests of a cross build run under its emulator, many times slower.
set(ZF_TEST_TIMEOUT 120)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(ZF_TEST_TIMEOUT 1200)
endif()

# zf_test(NAME DIR [DEPS ...]): one GoogleTest program from every .cpp in DIR, its cases in ctest.
function(zf_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${ZF_WARNINGS} ${ZF_FLOAT})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  zf_link(${name} zf_testing ${ARG_DEPS})
  zf_use_pch(${name} zf_pch_tests)
  # From the build folder: through ccache, __FILE__ is relative to it.
  # Labelled with their program, so that a run can leave one out (ctest -LE NAME).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       PROPERTIES TIMEOUT ${ZF_TEST_TIMEOUT} LABELS ${name})
endfunction()
