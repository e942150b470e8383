# Runs include_check (INCLUDE_CHECK) on the small tree of CASE_DIR and on rules that go round, and
# compares what it says, line by line, with the expected files.
function(expect_output name rules root expected_exit)
  execute_process(COMMAND ${INCLUDE_CHECK} ${rules} ${root} RESULT_VARIABLE exit_code
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REPLACE "${rules}" "RULES" output "${output}")
  file(READ ${CASE_DIR}/${name}_expected.txt expected)
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "${name}: include_check said\n${output}\nbut should have said\n${expected}")
  endif()
  if(NOT exit_code EQUAL expected_exit)
    message(FATAL_ERROR "${name}: include_check exited with ${exit_code}, not ${expected_exit}")
  endif()
endfunction()

expect_output(tree ${CASE_DIR}/tree/rules.txt ${CASE_DIR}/tree 1)
expect_output(rules_going_round ${CASE_DIR}/rules_going_round.txt ${CASE_DIR}/tree 2)
