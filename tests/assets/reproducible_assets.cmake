# Runs the asset generator once more into a scratch folder and compares every file it writes with
# the build's own: the same sources must give the same bytes.
#   cmake -DGENERATOR=... -DFONT=... -DASSET_DIR=... -DGENERATED_DIR=... -DSCRATCH=... -P <this>
file(REMOVE_RECURSE ${SCRATCH})
execute_process(
  COMMAND ${GENERATOR} ${SCRATCH}/engine_assets ${SCRATCH}/pimlet.ico ${SCRATCH}/contact_sheets
          ${FONT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the asset generator failed: ${result}")
endif()

file(GLOB_RECURSE drawn RELATIVE ${SCRATCH}/engine_assets ${SCRATCH}/engine_assets/*)
set(pairs)
foreach(file IN LISTS drawn)
  list(APPEND pairs "${SCRATCH}/engine_assets/${file}|${ASSET_DIR}/${file}")
endforeach()
file(GLOB sheets RELATIVE ${SCRATCH}/contact_sheets ${SCRATCH}/contact_sheets/*)
foreach(file IN LISTS sheets)
  list(APPEND pairs "${SCRATCH}/contact_sheets/${file}|${GENERATED_DIR}/contact_sheets/${file}")
endforeach()
list(APPEND pairs "${SCRATCH}/pimlet.ico|${GENERATED_DIR}/pimlet.ico")

list(LENGTH drawn count)
if(count LESS 21)
  message(FATAL_ERROR "the generator wrote only ${count} asset files")
endif()
foreach(pair IN LISTS pairs)
  string(REPLACE "|" ";" paths "${pair}")
  list(GET paths 0 fresh)
  list(GET paths 1 built)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${fresh} ${built}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${built} differs from a second run of the generator")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
