# The libraries of the tree that the host tools link as well as the main build, each defined once
# here: the main build includes this file before its host tools, and the host tools' build of
# their own (tools/CMakeLists.txt, when the main build cross compiles) includes it too.
include_guard(GLOBAL)
cmake_path(SET pimlet_tool_libraries_root NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/..)

# A static library of the tree's sources, included as from the tree's root. In the main build its
# sources are compiled with the project's settings (warnings, sanitizers) like every other library.
function(pimlet_tool_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${pimlet_tool_libraries_root})
  if(TARGET pimlet_settings)
    target_link_libraries(${name} PRIVATE pimlet_settings)
  endif()
endfunction()

# PNG encoding (stb_image_write), for the toolkit, the tests and the asset generator.
pimlet_tool_library(toolkit_rgba_png_encoder
                    ${pimlet_tool_libraries_root}/toolkit/painting/rgba_png_encoder.cpp)
# stb's headers: the main build's third-party folder, or the system's in a build of its own.
if(PIMLET_THIRD_PARTY_INCLUDE)
  target_include_directories(toolkit_rgba_png_encoder SYSTEM PRIVATE ${PIMLET_THIRD_PARTY_INCLUDE})
endif()
