# Fails when a C or C++ source of the tree is not as clang-format (with the project's
# .clang-format) would write it. Run as a test: cmake -DSOURCE_DIR=<tree> -DCLANG_FORMAT=<program>
# -P CheckFormat.cmake
set(globs)
foreach(folder app bench codec engine fuzz host plugins tests toolkit tools win32)
  foreach(extension h hpp c cc cpp)
    list(APPEND globs ${SOURCE_DIR}/${folder}/*.${extension})
  endforeach()
endforeach()
file(GLOB_RECURSE sources ${globs})
list(FILTER sources EXCLUDE REGEX "^${SOURCE_DIR}/build/")
list(LENGTH sources count)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Some of the ${count} sources are not formatted: run clang-format -i on them")
endif()
message(STATUS "${count} sources formatted as .clang-format says")
