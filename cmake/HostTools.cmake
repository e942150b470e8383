# Host tools: the programs of tools/ that run during the build (table and asset generators).
# They always run on the build machine. A native build includes tools/ as a subdirectory; a cross
# build makes them in a build of their own (build/<preset>/host_tools) with the native compiler,
# since the cross compiler's programs would not run here.
#
# Use: pimlet_host_tool(<name> <out-var>) sets <out-var> to something that names the tool both as
# a COMMAND and in DEPENDS of add_custom_command, so the command reruns when the tool changes:
#
#   pimlet_host_tool(unicode_tables unicode_tables)
#   add_custom_command(OUTPUT ... COMMAND ${unicode_tables} ... DEPENDS ${unicode_tables} ...)
#
# A new tool is a folder tools/<name>/ that builds an executable <name>, listed in
# tools/host_tool_list.cmake.
include(${PROJECT_SOURCE_DIR}/tools/host_tool_list.cmake)

if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(PIMLET_HOST_TOOLS_BIN_DIR ${CMAKE_BINARY_DIR}/host_tools/bin)
  set(host_tool_files)
  foreach(tool IN LISTS PIMLET_HOST_TOOLS)
    list(APPEND host_tool_files ${PIMLET_HOST_TOOLS_BIN_DIR}/${tool})
  endforeach()
  # No toolchain file is passed on, so CMake picks the build machine's own compiler. The build
  # step always runs (a no-op when nothing changed) so that edits to a tool reach the outputs;
  # the byproducts let Ninja order and rerun the commands that use the tools.
  ExternalProject_Add(pimlet_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools
    BINARY_DIR ${CMAKE_BINARY_DIR}/host_tools
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DPIMLET_THIRD_PARTY_INCLUDE=${PIMLET_THIRD_PARTY_INCLUDE}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${host_tool_files}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
else()
  add_subdirectory(${PROJECT_SOURCE_DIR}/tools ${CMAKE_BINARY_DIR}/tools)
endif()

function(pimlet_host_tool name out_var)
  if(NOT name IN_LIST PIMLET_HOST_TOOLS)
    message(FATAL_ERROR "${name} is not listed in tools/host_tool_list.cmake")
  endif()
  if(CMAKE_CROSSCOMPILING)
    set(${out_var} ${PIMLET_HOST_TOOLS_BIN_DIR}/${name} PARENT_SCOPE)
  else()
    # A target name: add_custom_command resolves it to the executable and depends on it.
    set(${out_var} ${name} PARENT_SCOPE)
  endif()
endfunction()
