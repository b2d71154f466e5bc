# Writes the C++ rows of the error descriptions from the error table of the language reference, so
# that the failure line and the reference say the same words: the reference's table is the one list.
# Each row `| N | description | where |` of the part "## Failures and error numbers" becomes
# `{N, "description"},` with its backticks dropped. The output is rewritten only when it changes.
#
#   cmake -DREFERENCE=docs/reference.md -DOUTPUT=error_descriptions.inc -P error_descriptions.cmake
file(READ "${REFERENCE}" text)
# A CMake list splits at `;`: the reference's own ones are kept apart first, and the lines split at
# line breaks.
string(ASCII 1 mark)
string(REPLACE ";" "${mark}" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(inside FALSE)
set(rows "// Generated from docs/reference.md by engine/error_descriptions.cmake: edit the reference.\n")
foreach(line IN LISTS lines)
  if(line MATCHES "^## ")
    if(line STREQUAL "## Failures and error numbers")
      set(inside TRUE)
    else()
      set(inside FALSE)
    endif()
  elseif(inside AND line MATCHES "^\\| ([0-9]+) \\| ([^|]+) \\|")
    set(number "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" description)
    string(REPLACE "`" "" description "${description}")
    string(REPLACE "${mark}" ";" description "${description}")
    string(REPLACE "\\" "\\\\" description "${description}")
    string(REPLACE "\"" "\\\"" description "${description}")
    string(APPEND rows "{${number}, \"${description}\"},\n")
  endif()
endforeach()
set(temporary "${OUTPUT}.new")
file(WRITE "${temporary}" "${rows}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${temporary}" "${OUTPUT}")
file(REMOVE "${temporary}")
