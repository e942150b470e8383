# Warnings and sanitizers shared by every target of the project.
add_library(pimlet_settings INTERFACE)
target_compile_options(pimlet_settings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# The presets turn this on, so a new warning fails the build where CI runs it.
option(PIMLET_WARNINGS_AS_ERRORS "Treat warnings in the project's own code as errors" OFF)
if(PIMLET_WARNINGS_AS_ERRORS)
  target_compile_options(pimlet_settings INTERFACE -Werror)
endif()
target_include_directories(pimlet_settings INTERFACE ${PROJECT_SOURCE_DIR})

if(PIMLET_SANITIZE)
  target_compile_options(pimlet_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(pimlet_settings INTERFACE -fsanitize=address,undefined)
endif()

# The fuzz build instruments everything it compiles for libFuzzer's coverage and checks it with
# the sanitizers; the fuzz targets themselves link the fuzzer (fuzz/CMakeLists.txt).
if(PIMLET_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang; use the fuzz preset")
  endif()
  # Without the function-type check: clang 14 cannot emit its prologue data beside the coverage
  # sections of a coroutine ("Cannot represent a difference across sections").
  target_compile_options(pimlet_settings INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                   -fno-sanitize=function
                                                   -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(pimlet_settings INTERFACE -fsanitize=address,undefined)
endif()

if(WIN32)
  target_compile_definitions(pimlet_settings INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
  # Sections that start on a page in the file can be mapped from it; at the linker's default of
  # 512 bytes a loader (Wine's, at least) reads every section into private memory, so the whole
  # image stays resident, the parts never run included.
  target_link_options(pimlet_settings INTERFACE -Wl,--file-alignment=4096)
endif()

# Collects the sources of one library folder. Each folder owns its file list through the glob, so
# adding a unit never means editing a list elsewhere.
function(pimlet_sources out_var)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# The name of the engine's asset folder: in the build (build/<preset>/<name>) and in the Windows
# bundle (data/<name> beside the program), where the host names it and the app finds its tray
# icon in it.
set(PIMLET_ENGINE_ASSET_FOLDER engine_assets)
