# The bot through the real program, headless. STEP=first plays the first 25 levels from a
# fresh data folder; STEP=restart starts the program again on that folder and checks that the
# completed level, coins and hearts of the first run's end are what the second run starts
# with, and that it goes on with level 26.
#   cmake -DBIN=tubesort -DDIR=folder -DSTEP=first|restart -P Autoplay.cmake
cmake_minimum_required(VERSION 3.20)

function(run_bot levels out)
  execute_process(COMMAND ${BIN} --headless --autoplay ${levels} --data-dir ${DIR}
                  OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE status)
  message("${stdout}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "autoplay of ${levels} levels exited with ${status}\n${stderr}")
  endif()
  set(${out} "${stdout}" PARENT_SCOPE)
endfunction()

# "completed C coins K hearts H" after `prefix` in `text`.
function(economy text prefix out)
  if(NOT text MATCHES "${prefix}[^\n]*completed ([0-9]+) coins ([0-9]+) hearts ([0-9]+)")
    message(FATAL_ERROR "no '${prefix}' line with the economy in:\n${text}")
  endif()
  set(${out} "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3}" PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "first")
  file(REMOVE_RECURSE ${DIR})
  run_bot(25 text)
  string(REGEX MATCHALL "\nlevel +[0-9]+ " lines "\n${text}")
  list(LENGTH lines count)
  if(NOT count EQUAL 25)
    message(FATAL_ERROR "expected 25 level lines, got ${count}")
  endif()
  economy("${text}" "start: " start)
  if(NOT start STREQUAL "0 5 5")
    message(FATAL_ERROR "a fresh folder should start at level 0, 5 coins, 5 hearts, not ${start}")
  endif()
  economy("${text}" "levels won" end)
  file(WRITE ${DIR}/first-run-end.txt "${end}")
elseif(STEP STREQUAL "restart")
  file(READ ${DIR}/first-run-end.txt expected)
  run_bot(1 text)
  economy("${text}" "start: " start)
  if(NOT start STREQUAL expected)
    message(FATAL_ERROR "the first run ended at '${expected}' (completed coins hearts), "
                        "the restart began at '${start}'")
  endif()
  if(NOT text MATCHES "\nlevel +26 ")
    message(FATAL_ERROR "the restart should go on with level 26")
  endif()
else()
  message(FATAL_ERROR "STEP must be first or restart")
endif()
