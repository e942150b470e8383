# Assembles the Windows bundle: one folder that runs where it is copied.
#   <bundle>/pimlet.exe, <bundle>/engine.dll, <bundle>/data/app.so, <bundle>/data/engine_assets/
# The binaries are copied without their debug information. Only what changed is copied again,
# and a file the build no longer makes leaves the asset folder.
# Run with -DBUNDLE= -DOBJCOPY= -DPROGRAM= -DENGINE= -DAPP= -DASSETS=.
cmake_minimum_required(VERSION 3.25)
foreach(required BUNDLE OBJCOPY PROGRAM ENGINE APP ASSETS)
  if(NOT ${required})
    message(FATAL_ERROR "assemble_bundle.cmake needs -D${required}=")
  endif()
endforeach()

function(copy_stripped source destination)
  if(EXISTS ${destination} AND NOT ${source} IS_NEWER_THAN ${destination})
    return()
  endif()
  execute_process(COMMAND ${OBJCOPY} --strip-debug ${source} ${destination}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not copy ${source} to ${destination}")
  endif()
endfunction()

set(asset_folder ${BUNDLE}/data/engine_assets)
file(MAKE_DIRECTORY ${asset_folder})
copy_stripped(${PROGRAM} ${BUNDLE}/pimlet.exe)
copy_stripped(${ENGINE} ${BUNDLE}/engine.dll)
copy_stripped(${APP} ${BUNDLE}/data/app.so)

file(GLOB_RECURSE wanted RELATIVE ${ASSETS} ${ASSETS}/*)
file(GLOB_RECURSE present RELATIVE ${asset_folder} ${asset_folder}/*)
foreach(file IN LISTS present)
  if(NOT file IN_LIST wanted)
    file(REMOVE ${asset_folder}/${file})
  endif()
endforeach()
foreach(file IN LISTS wanted)
  get_filename_component(folder ${asset_folder}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${ASSETS}/${file} ${asset_folder}/${file} ONLY_IF_DIFFERENT)
endforeach()
