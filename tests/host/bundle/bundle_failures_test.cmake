# pimlet.exe in a folder that lacks part of the bundle: it ends with exit code 1 and one line that
# names what is missing, instead of the loader's dialog or a hang. Run with -DPROGRAM=<pimlet.exe>
# -DRUNNER=<wine runner> -DSCRATCH=<folder> -DENGINE=<engine.dll>. The line names a damaged
# file too, with no unfilled insert of the system's text ("%1").
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
file(COPY ${PROGRAM} DESTINATION ${SCRATCH})

function(expect_refusal case_name expected_text)
  execute_process(COMMAND ${RUNNER} ${SCRATCH}/pimlet.exe WORKING_DIRECTORY ${SCRATCH}
                  RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE output
                  TIMEOUT 120)
  if(NOT exit_code EQUAL 1)
    message(FATAL_ERROR "${case_name}: exit code ${exit_code}, not 1; output:\n${output}")
  endif()
  string(REGEX MATCHALL "(pimlet|Engine): [^\n]*" lines "${output}")
  list(LENGTH lines line_count)
  if(NOT line_count EQUAL 1)
    message(FATAL_ERROR "${case_name}: ${line_count} lines instead of one:\n${output}")
  endif()
  if(NOT lines MATCHES "${expected_text}")
    message(FATAL_ERROR "${case_name}: the line does not say '${expected_text}': ${lines}")
  endif()
  if(lines MATCHES "%[0-9]")
    message(FATAL_ERROR "${case_name}: the line holds an unfilled insert: ${lines}")
  endif()
endfunction()

expect_refusal("no engine.dll" "pimlet: cannot load the engine library .*engine\\.dll: ")
file(WRITE ${SCRATCH}/engine.dll "MZ this is not a library")
expect_refusal("a damaged engine.dll"
               "pimlet: cannot load the engine library .*engine\\.dll: .*engine\\.dll")
file(REMOVE ${SCRATCH}/engine.dll)
file(COPY ${ENGINE} DESTINATION ${SCRATCH})
expect_refusal("no data folder" "pimlet: the data folder .*data does not exist")
file(MAKE_DIRECTORY ${SCRATCH}/data)
file(WRITE ${SCRATCH}/data/app.so "not a library")
expect_refusal("no asset folder"
               "pimlet: the engine's asset folder .*data\\\\engine_assets does not exist")
file(MAKE_DIRECTORY ${SCRATCH}/data/engine_assets)
expect_refusal("a damaged app.so" "data\\\\app\\.so.*not a library \\(.*app\\.so")
file(REMOVE ${SCRATCH}/data/app.so)
expect_refusal("no app.so" "data\\\\app\\.so.*does not exist")
