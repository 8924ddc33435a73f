# The project's libraries are object libraries: component classes register themselves from
# static initialisers, so a program must link every object file of the libraries it uses, not
# only those it references. zf_link() links a library with everything below it, each once.
# Warnings fail the build (CI relies on it); turn off to try a new compiler without stopping.
option(ZF_WERROR "Treat compiler warnings as errors" ON)
set(ZF_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(ZF_WERROR)
  list(APPEND ZF_WARNINGS -Werror)
endif()
# Identical floating-point results on every compiler and processor: replays and seeded runs
# depend on it.
set(ZF_FLOAT -ffp-contract=off)

# zf_library(NAME DIR [DEPS ...]): one library from every .cpp in DIR. DEPS may name our
# libraries and imported ones. Headers are included by their path below src/.
function(zf_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  list(FILTER srcs EXCLUDE REGEX ".*/main\\.cpp$")
  set_property(GLOBAL PROPERTY ZF_DEPS_${name} "${ARG_DEPS}")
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
endfunction()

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
  # From the build folder: through ccache, __FILE__ is relative to it.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       PROPERTIES TIMEOUT 120)
endfunction()
