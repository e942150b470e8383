# GoogleTest: the distribution's build natively, a cross build of /usr/src/googletest for Windows.
if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh)
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# Test code is most of the build and optimising its templates most of that: outside the sanitizer
# build it is optimised lightly and carries no debug information (the code under test keeps the
# preset's flags).
function(pimlet_compile_as_test_code name)
  target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1 -g0>)
endfunction()

# One executable per tested library. Natively every test case is its own ctest entry; under Wine
# and under the sanitizers the whole executable is one entry, since every start costs a Wine start
# or the sanitizers' set-up and leak scan (about half a second of CPU each).
function(pimlet_add_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main pimlet_settings)
  pimlet_compile_as_test_code(${name})
  if(CMAKE_CROSSCOMPILING OR PIMLET_SANITIZE)
    add_test(NAME ${name} COMMAND ${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
