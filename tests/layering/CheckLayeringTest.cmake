# The layering check checked: a small tree (tests/layering/tree) that keeps every rule passes
# against the real table of cmake/Layers.cmake, and each case below plants one wrong include
# (or call) into a fresh copy of it, which the check must refuse with a message naming the
# file and what it reaches.
#   cmake -DCHECKER=cmake/CheckLayering.cmake -DLAYERS=cmake/Layers.cmake
#         -DTREE=tests/layering/tree -DWORK=<empty folder> -P CheckLayeringTest.cmake
cmake_policy(VERSION 3.25)
set(failures "")

# Runs the check over `root`; `out_rc` and `out_text` get its exit code and what it printed.
function(run_check root out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DLAYERS=${LAYERS} -P ${CHECKER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake wraps long messages; the lines of the report are indented, so the wrap is undone.
  string(REGEX REPLACE "\n  +" " " text "${out}${err}")
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

# One planted fault: appends `line` to `file` (made when the tree has none) in a copy of the
# tree, and expects the check to fail with `expected` in its report.
function(planted name file line expected)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  file(COPY ${TREE}/ DESTINATION ${root})
  file(APPEND ${root}/${file} "${line}\n")
  run_check(${root} rc text)
  string(FIND "${text}" "${expected}" at)
  if(rc EQUAL 0)
    set(failures "${failures}\n${name}: the check passed a tree with '${line}' in ${file}"
        PARENT_SCOPE)
  elseif(at EQUAL -1)
    set(failures "${failures}\n${name}: the report lacks '${expected}':\n${text}" PARENT_SCOPE)
  endif()
endfunction()

run_check(${TREE} rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the check refuses the clean tree:\n${text}")
endif()

# A platform header written in a game file.
planted(sqlite_in_game game/progress/Store.h "#include <sqlite3.h>"
        "game/progress/Store.h includes <sqlite3.h>")
# SQLite reached through an engine header the folder may use, two levels down.
planted(sqlite_through_engine engine/store/SettingsStore.h "#include \"engine/store/SettingsDb.h\""
        "game/progress/Store.h reaches <sqlite3.h> through engine/store/SettingsStore.h -> engine/store/SettingsDb.h -> <sqlite3.h>")
# ... and from a higher folder through a game header too.
planted(sqlite_through_game_header engine/store/SettingsStore.h
        "#include \"engine/store/SettingsDb.h\""
        "game/ui/Widget.h reaches <sqlite3.h> through game/progress/Store.h -> engine/store/SettingsStore.h")
# curl reached through an engine header named by a path from beside the file.
planted(curl_by_relative_path engine/ui/Button.h "#include \"../net/Transfer.h\""
        "game/ui/Widget.h reaches <curl/curl.h> through engine/ui/Button.h -> engine/net/Transfer.h -> <curl/curl.h>")
# The backend's own header, which no folder of the game is given.
planted(backend_header game/ui/Widget.h "#include \"engine/platform/sdl/Input.h\""
        "game/ui/Widget.h (ui) includes engine/platform/sdl/Input.h, which ui may not use")
# The rules use no engine at all, however the header is named.
planted(engine_in_rules game/rules/Rule.h "#include \"engine/core/Log.h\""
        "game/rules/Rule.h (rules) includes engine/core/Log.h: rules uses no engine at all")
planted(engine_in_rules_angled game/rules/Rule.cpp "#include <engine/core/Log.h>"
        "game/rules/Rule.cpp (rules) includes engine/core/Log.h: rules uses no engine at all")
# An engine folder the game folder is not given (progress has only some store headers).
planted(engine_folder_not_given game/progress/Store.h "#include \"engine/ui/Button.h\""
        "game/progress/Store.h (progress) includes engine/ui/Button.h, which progress may not use")
# Game folders against their order, from the top and from beside the file.
planted(game_upwards game/progress/Store.h "#include \"game/ui/Widget.h\""
        "game/progress/Store.h (progress) includes game/ui/Widget.h (ui)")
planted(game_upwards_relative game/rules/Rule.cpp "#include \"../progress/Store.h\""
        "game/rules/Rule.cpp (rules) includes game/progress/Store.h (progress)")
# Engine folders against their order.
planted(engine_upwards engine/core/Log.h "#include \"engine/ui/Button.h\""
        "engine/core/Log.h (core) includes engine/ui/Button.h (ui)")
# The C library's clock called from the game itself.
planted(clock_call game/ui/Widget.h "inline long Now() { return long(mktime(nullptr)); }"
        "game/ui/Widget.h: inline long Now() { return long(mktime(nullptr)); }")
# A folder of the game without a line in the table.
planted(folder_without_line game/extra/Thing.h "#pragma once"
        "game/extra/Thing.h: its folder has no line in cmake/Layers.cmake")

if(failures)
  message(FATAL_ERROR "the layering check let planted faults through:${failures}")
endif()
message(STATUS "layering check: the clean tree passes and every planted fault is refused")
