# Makes one date's level in two processes of the level tool, each proving it with a few random plays,
# and fails unless both files are byte for byte the same and the tool validates them.
file(MAKE_DIRECTORY "${OUT}")
foreach(run 1 2)
  execute_process(COMMAND "${TOOL}" daily 2027-01-06 --out "${OUT}/day${run}.txt" --plays 3 --candidates 2
                          --policy random
                  RESULT_VARIABLE status ERROR_VARIABLE report)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${status}): ${report}")
  endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/day1.txt" "${OUT}/day2.txt"
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the two processes wrote different files for the same date")
endif()
execute_process(COMMAND "${TOOL}" validate "${OUT}/day1.txt" RESULT_VARIABLE invalid OUTPUT_VARIABLE problems)
if(NOT invalid EQUAL 0)
  message(FATAL_ERROR "the day's level does not validate: ${problems}")
endif()
