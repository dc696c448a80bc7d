# Runs the leak canary for one case and checks LeakSanitizer's report (run by ctest with -P).
# Variables: PROGRAM, CASE, FRAMES (regular expressions separated by &, all of which one reported
# leak's stack must match; empty: the run must report no leak at all).
execute_process(COMMAND "${PROGRAM}" "${CASE}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")

if(FRAMES STREQUAL "")
  if(NOT status EQUAL 0 OR report MATCHES "LeakSanitizer")
    message(FATAL_ERROR "${CASE}: expected a clean run, got status ${status}:\n${report}")
  endif()
  return()
endif()

if(status EQUAL 0 OR NOT report MATCHES "ERROR: LeakSanitizer: detected memory leaks")
  message(FATAL_ERROR "${CASE}: the leak was not reported (status ${status}):\n${report}")
endif()
# One block per leak: its heading and its numbered frames.
string(REGEX MATCHALL "(Direct|Indirect) leak of [^\n]+\n( +#[0-9]+ [^\n]+\n)+" blocks "${report}")
string(REPLACE "&" ";" wanted "${FRAMES}")
foreach(block ${blocks})
  set(all TRUE)
  foreach(frame ${wanted})
    if(NOT block MATCHES "${frame}")
      set(all FALSE)
    endif()
  endforeach()
  if(all)
    message(STATUS "${CASE}: reported as expected:\n${block}")
    return()
  endif()
endforeach()
message(FATAL_ERROR "${CASE}: no reported leak's stack shows all of ${FRAMES}:\n${report}")
