# The libraries the program loads by name instead of linking them (engine/core/NamedLibrary):
# the one list that the loaders and the package's dependency list are both made from. The
# package tools cannot see a library loaded this way, so each line names its package too.
# One line each: the name the build knows it by, the file the loader opens, the Debian package
# that installs it, and the least version of that package ("-" for any).
set(TUBESORT_LOADED_LIBRARIES
  "CURL libcurl.so.4 libcurl4 7.85"                   # the transfer library (engine/net)
  "TTF libSDL2_ttf-2.0.so.0 libsdl2-ttf-2.0-0 2.20"   # the font renderer (platform/sdl)
  "FONTCONFIG libfontconfig.so.1 libfontconfig1 -"    # the font finder (platform/sdl)
)

# For each line: TUBESORT_<name>_LIBRARY (a cache entry, so another file can be named), and
# TUBESORT_LOADED_DEPENDS, the packages with their versions for the package's depends.
set(TUBESORT_LOADED_DEPENDS "")
foreach(line IN LISTS TUBESORT_LOADED_LIBRARIES)
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 package)
  list(GET fields 3 least)
  set(TUBESORT_${name}_LIBRARY "${file}" CACHE STRING "The ${name} library the game loads")
  if(least STREQUAL "-")
    set(TUBESORT_${name}_PACKAGE "${package}")
    list(APPEND TUBESORT_LOADED_DEPENDS "${package}")
  else()
    set(TUBESORT_${name}_PACKAGE "${package} (${least} or later)")
    list(APPEND TUBESORT_LOADED_DEPENDS "${package} (>= ${least})")
    # The version as the library's own number: 7.85 is 0x075500.
    string(REPLACE "." ";" parts "${least}.0.0")
    list(GET parts 0 major)
    list(GET parts 1 minor)
    list(GET parts 2 patch)
    math(EXPR number "(${major} << 16) | (${minor} << 8) | ${patch}" OUTPUT_FORMAT HEXADECIMAL)
    set(TUBESORT_${name}_LEAST "${number}")
  endif()
endforeach()
list(JOIN TUBESORT_LOADED_DEPENDS ", " TUBESORT_LOADED_DEPENDS)

# Tells `target`'s sources the file, the package and the least version of each of `names`.
function(tubesort_loaded_libraries target)
  foreach(name IN LISTS ARGN)
    target_compile_definitions(${target} PRIVATE
      TUBESORT_${name}_LIBRARY="${TUBESORT_${name}_LIBRARY}"
      TUBESORT_${name}_PACKAGE="${TUBESORT_${name}_PACKAGE}")
    if(DEFINED TUBESORT_${name}_LEAST)
      target_compile_definitions(${target} PRIVATE TUBESORT_${name}_LEAST=${TUBESORT_${name}_LEAST})
    endif()
  endforeach()
endfunction()
