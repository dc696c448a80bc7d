# Runs the level-file cross-check with Mono: compiles the C# peer, lets it write level files, checks them
# with our reader, writes ours, lets .NET read them back and checks what it read.
# Variables: MCS, MONO, CHECKER (our side), SOURCES (this folder), WORK (a scratch folder).
if(NOT MCS OR NOT MONO)
  message(FATAL_ERROR "the cross-check needs Mono: install mono-mcs and mono-runtime (scripts/setup)")
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "failed (${status}): ${shown}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB cs_sources "${SOURCES}/*.cs")
run("${MCS}" -nologo -warnaserror "-out:${WORK}/Assembly-CSharp.exe" ${cs_sources})
run("${MONO}" "${WORK}/Assembly-CSharp.exe" write "${WORK}")
run("${CHECKER}" check-csharp "${WORK}")
run("${CHECKER}" write-ours "${WORK}")
run("${MONO}" "${WORK}/Assembly-CSharp.exe" read "${WORK}")
run("${CHECKER}" check-ours "${WORK}")
