# The browser build (emscripten): the engine, the game and the program, linked against the
# libraries that scripts/build-web-libs.sh built into TUBESORT_WEB_PREFIX. No tests, tools or
# benchmarks here: those run on the desktop build and, against the built site, in a browser.
# `make web` drives it; see docs/web.md.
set(TUBESORT_WEB_PREFIX "" CACHE PATH "Where scripts/build-web-libs.sh installed the libraries")
if(NOT EXISTS "${TUBESORT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TUBESORT_WEB_PREFIX ('${TUBESORT_WEB_PREFIX}') holds no libSDL2.a: "
                      "run scripts/build-web-libs.sh and pass the folder it prints")
endif()
set(P ${TUBESORT_WEB_PREFIX})

# The game's workers are real threads in the browser (the page is served cross-origin
# isolated); every object is built for shared memory.
add_compile_options(-pthread -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread)
# The engine and the game report faults as exceptions and catch them. This compiler's
# WebAssembly exceptions are never caught in a program with threads, so emscripten's own
# (JavaScript) exception handling it is.
add_compile_options(-fexceptions)
add_link_options(-fexceptions "SHELL:-s DISABLE_EXCEPTION_CATCHING=0")
# What the browser's C++ library lacks of C++20, given the standard names (see compat/).
include_directories(BEFORE ${CMAKE_SOURCE_DIR}/engine/platform/web/compat)

# Header-only and header-for-types packages come from the host's Debian packages, each
# through a folder of its own so that no other host header can be picked up.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir nlohmann fontconfig)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-web-deps.sh")
  endif()
  file(MAKE_DIRECTORY ${host_headers})
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})

function(web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(libs)
  foreach(lib IN LISTS ARGN)
    list(APPEND libs ${P}/lib/${lib})
  endforeach()
  target_link_libraries(${name} INTERFACE ${libs})
  target_include_directories(${name} SYSTEM INTERFACE ${P}/include ${P}/include/SDL2)
endfunction()
web_library(web_sdl libSDL2.a)
web_library(web_ttf libSDL2_ttf.a libharfbuzz.a libfreetype.a)
web_library(web_png libpng16.a libz.a)
web_library(web_sqlite libsqlite3.a)

# The engine without the desktop's ways to the network (the transfer library, the interface
# tables) and without loading libraries by name: the browser's fetch and its online state
# stand in for them.
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/platform/(sdl|jni|web)/")
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/net/(WebRequest|TransferLibrary)\\.cpp$")
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/core/NamedLibrary\\.cpp$")
file(GLOB WEB_ENGINE_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/engine/platform/web/WebRequestFetch.cpp
     ${CMAKE_SOURCE_DIR}/engine/platform/web/BrowserNetworkStatus.cpp)
add_library(ts_engine STATIC ${ENGINE_SOURCES} ${WEB_ENGINE_SOURCES})
target_include_directories(ts_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ts_engine PUBLIC nlohmann_json::nlohmann_json PRIVATE web_sqlite)

# The SDL backend, with the font renderer linked in (there is no loading by name in the
# browser) and the font files from the site's data instead of the font finder.
file(GLOB_RECURSE SDL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/sdl/*.cpp)
list(FILTER SDL_SOURCES EXCLUDE REGEX "/(FontLibrary|FontLocator)\\.cpp$")
add_library(ts_platform_sdl STATIC ${SDL_SOURCES})
target_link_libraries(ts_platform_sdl PUBLIC ts_engine web_sdl web_ttf PRIVATE web_png)
target_include_directories(ts_platform_sdl PRIVATE ${host_headers})

# The browser's platform layer: the frame loop, the saved folder, the page's services.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/web/*.cpp)
list(REMOVE_ITEM WEB_SOURCES ${WEB_ENGINE_SOURCES})
# The debug export is linked into the program itself (below): nothing calls it but the page.
set(WEB_DEBUG_EXPORT ${CMAKE_SOURCE_DIR}/engine/platform/web/DebugExport.cpp)
list(REMOVE_ITEM WEB_SOURCES ${WEB_DEBUG_EXPORT})
add_library(ts_platform_web STATIC ${WEB_SOURCES})
target_link_libraries(ts_platform_web PUBLIC ts_platform_sdl)
target_include_directories(ts_platform_web PRIVATE ${host_headers})

add_subdirectory(cli)
add_subdirectory(game)

# The site: the program as a script and its .wasm, the fonts as the data file, the page.
set(TUBESORT_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the site is put together")
set(TUBESORT_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "The DejaVu fonts the site carries")
add_executable(tubesort ${CMAKE_SOURCE_DIR}/app/main_web.cpp)
target_sources(tubesort PRIVATE ${WEB_DEBUG_EXPORT})
set_property(TARGET tubesort APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/engine/platform/web/SavedFolder.js
             ${CMAKE_SOURCE_DIR}/engine/platform/web/Workers.js)
target_link_libraries(tubesort PRIVATE ts_game ts_platform_web)
set_target_properties(tubesort PROPERTIES SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${TUBESORT_SITE_DIR})
target_link_options(tubesort PRIVATE
  "SHELL:-s FETCH=1"
  # What SDL's browser code calls in emscripten's own library (a file: the names start
  # with a dollar sign, which no shell or make file passes on unharmed).
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/engine/platform/web/SdlLibraryFunctions.json"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/platform/web/SavedFolder.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/platform/web/Workers.js"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=48MB"
  "SHELL:-s MAXIMUM_MEMORY=1GB"
  # The workers by the page's cores (Workers.js), all loaded before main: a worker still
  # loading when the main thread waits for its thread (a paint at the start) never starts.
  "SHELL:-s PTHREAD_POOL_SIZE=Module.tubesortWorkers"
  "SHELL:-s DEFAULT_PTHREAD_STACK_SIZE=1MB"
  "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s ENVIRONMENT=web,worker"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','ccall']"
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_tubesort_flush_saves']"
  "SHELL:--preload-file ${TUBESORT_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${TUBESORT_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
# The page is copied whenever it changes, not only when the program is linked again.
add_custom_command(OUTPUT ${TUBESORT_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/app/web/index.html ${TUBESORT_SITE_DIR}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/app/web/index.html
  COMMENT "Putting the page into the site")
add_custom_target(web_page ALL DEPENDS ${TUBESORT_SITE_DIR}/index.html)

# The floor of the browser benchmarks (bench/web/): the least SDL program, with the game's own
# libraries and flags, in a folder of its own beside the site.
add_executable(web_floor ${CMAKE_SOURCE_DIR}/bench/web/floor.c)
target_link_libraries(web_floor PRIVATE web_sdl)
set_target_properties(web_floor PROPERTIES OUTPUT_NAME floor SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/floor)
target_link_options(web_floor PRIVATE "SHELL:-s MAX_WEBGL_VERSION=2" "SHELL:-s EXIT_RUNTIME=0"
                    "SHELL:-s ENVIRONMENT=web,worker")
add_custom_command(TARGET web_floor POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web/floor.html
          ${CMAKE_BINARY_DIR}/floor/index.html)
