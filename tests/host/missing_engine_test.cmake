# pimlet.exe in a folder without engine.dll: it ends with exit code 1 and one line that
# names the library, instead of the loader's dialog. Run with -DPROGRAM=<pimlet.exe>
# -DRUNNER=<wine runner> -DSCRATCH=<folder>.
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
  string(REGEX MATCHALL "pimlet: [^\n]*" lines "${output}")
  list(LENGTH lines line_count)
  if(NOT line_count EQUAL 1)
    message(FATAL_ERROR "${case_name}: ${line_count} lines instead of one:\n${output}")
  endif()
  if(NOT lines MATCHES "${expected_text}")
    message(FATAL_ERROR "${case_name}: the line does not say '${expected_text}': ${lines}")
  endif()
endfunction()

# A damaged library takes the same path; engine_library_test.cpp covers it without a Wine start.
expect_refusal("no engine.dll" "cannot load the engine library .*engine\\.dll: ")
