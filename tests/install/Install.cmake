# `make install` as a newcomer meets it: the program, its manual page (compressed, as man reads
# it), the desktop entry and the copyright and change notes land where the system looks.
#   cmake -DBUILD=<build folder> -DDIR=<empty folder to install into> -P Install.cmake
file(REMOVE_RECURSE ${DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${DIR}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the install failed: ${err}")
endif()
foreach(f bin/tubesort share/man/man6/tubesort.6.gz share/applications/tubesort.desktop
          share/doc/tubesort/copyright share/doc/tubesort/changelog.gz)
  if(NOT EXISTS ${DIR}/${f})
    message(FATAL_ERROR "make install did not put ${f} under the prefix")
  endif()
endforeach()
# The page is compressed, and is the game's page.
execute_process(COMMAND gzip -dc ${DIR}/share/man/man6/tubesort.6.gz
                RESULT_VARIABLE rc OUTPUT_VARIABLE page ERROR_QUIET)
if(NOT rc EQUAL 0 OR NOT page MATCHES "\\.TH TUBESORT 6 ")
  message(FATAL_ERROR "share/man/man6/tubesort.6.gz is not the game's compressed manual page")
endif()
file(REMOVE_RECURSE ${DIR})
