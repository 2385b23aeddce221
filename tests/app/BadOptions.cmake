# Bad command-line values: each must stop the program with status 2 and a line that names
# the option and the value it got, before any window or data folder is touched.
#   cmake -DBIN=tubesort -P BadOptions.cmake
cmake_minimum_required(VERSION 3.20)

# option|value|text the message must hold
set(cases
  "--frames|10abc|'10abc'"
  "--frames|0|'0'"
  "--frames|99999999999|'99999999999'"
  "--autoplay|-3|'-3'"
  "--size|540x960zz|'960zz'"
  "--size|540|'540'"
  "--size|200x900|'200x900'"
  "--size|900x300|'900x300'"
  "--tap|270,480|'270,480'"
  "--tap|nan,2@3|'nan'"
  "--tap|1,2@0|'0'"
  "--bogus|1|'--bogus'"
  "--data-dir||''"
  "--screenshot|/no-such-folder-here/x.png|'/no-such-folder-here'"
  "--screenshot|${CMAKE_CURRENT_LIST_FILE}/x.png|is no folder")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 option)
  list(GET parts 1 value)
  list(GET parts 2 expected)
  execute_process(COMMAND ${BIN} --headless ${option} "${value}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "${option} ${value}: exit status ${status}, expected 2\n${err}")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${option} ${value}: the message does not name ${expected}:\n${err}")
  endif()
endforeach()
message(STATUS "every bad option was refused by name")

# Asking for help is not a mistake: the usage on standard output, status 0, no complaint.
foreach(flag --help -h)
  execute_process(COMMAND ${BIN} ${flag} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT out MATCHES "usage: tubesort" OR NOT err STREQUAL "")
    message(FATAL_ERROR "${flag}: status ${status}, expected 0 and the usage alone\n"
                        "out: ${out}\nerr: ${err}")
  endif()
endforeach()
