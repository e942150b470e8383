# Runs the headless runner for a virtual second and checks that it wrote frames.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${RUNNER} --assets ${ASSETS} --out ${OUT} --seconds 1 --every-ms 250
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The runner failed (${result}): ${output}${errors}")
endif()
file(GLOB frames ${OUT}/frame_*.png)
list(LENGTH frames count)
if(count LESS 3)
  message(FATAL_ERROR "The runner wrote ${count} frames: ${output}")
endif()
