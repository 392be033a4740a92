# Saving and reopening gives back the diagram: FIXTURE is converted to first.osd, that to
# second.osd; both files must be identical byte for byte and the outlines of both must equal
# EXPECTED (so links the sequence passes add are not doubled and children the ordering leaves
# out are not lost).
#   cmake -DTALVORA=... -DINPUT=... -DEXPECTED=... -DWORK=dir -P run_roundtrip.cmake
file(MAKE_DIRECTORY ${WORK})
set(first ${WORK}/first.osd)
set(second ${WORK}/second.osd)
file(REMOVE ${first} ${second})
foreach(step "${INPUT};${first}" "${first};${second}")
  list(GET step 0 from)
  list(GET step 1 to)
  execute_process(COMMAND ${TALVORA} --convert ${from} -o ${to} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "talvora --convert ${from} -o ${to}: exit code ${rc}; ${err}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first} ${second} RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "saving the reopened diagram changed the file: ${first} and ${second} differ")
endif()
foreach(saved ${first} ${second})
  execute_process(COMMAND ${TALVORA} --outline ${saved} OUTPUT_FILE ${saved}.outline RESULT_VARIABLE rc)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${saved}.outline ${EXPECTED} RESULT_VARIABLE different)
  if(NOT rc EQUAL 0 OR different)
    file(READ ${saved}.outline actual)
    message(FATAL_ERROR "outline of ${saved} (exit code ${rc}) differs from ${EXPECTED}:\n${actual}")
  endif()
endforeach()
