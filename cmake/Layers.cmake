# The order of the game's libraries, from the bottom up: one line per folder of game/, naming
# the folders right below it that it links. A folder may include the headers of the folders it
# links and of everything those link, never of a folder above it or beside it. The build makes
# one library per line from this table (game/CMakeLists.txt), and the layering test checks every
# include against it (cmake/CheckLayering.cmake). A new folder of game/ gets its line here.
set(TUBESORT_GAME_LAYERS
  "base"                    # Singleton, the base of the game's managers
  "art"                     # pictures drawn in code, the art cache
  "audio"                   # sounds made in code
  "rules"                   # levels, level files, modes, the board as a value, the solver
  "progress: rules base"    # the stored settings, keys, the resource store, the heart refill
  "ui: progress"            # the toolkit: show/hide, tweens, the shared UI registry, pop-ups
  "ads: ui art"             # rewarded videos, analytics, attribution, the dialogs
  "net"                     # the internet time service and the no-network guard
  "board: ui rules"         # the game scene's tubes and balls, turning taps into glides
  "flow: board ads"         # scene changes and their cover, level starts, the win flow
  "panels: flow"            # the shared and the game-screen panels, offers, consent, rating
  "menus: panels"           # the menu screen: quick play, the level grid, the modes
  "shop: panels"            # backgrounds and tube skins: catalogues, item cards, unlocking
  "devtools: menus"         # the bot, the screenshot key, icon capture, the toast
  "scenes: devtools audio net shop"  # builds the scenes and their art; registers them
)

# The engine headers each folder of game/ may include, on top of those of the folders it links
# (a folder includes its links' headers, and with them what those include). An entry is a
# folder of engine/ (its own headers, not those of its subfolders) or one header of it;
# "none" says the folder uses no engine at all. The layering test checks every include of
# game/ against it, and follows every include through game/ and engine/ to make sure no file of
# the game reaches a platform header (SDL, SQLite, curl, ...), whatever engine header it passes.
set(TUBESORT_GAME_ENGINE_USE
  "base: core"
  "art: core gfx render audio/SoundData.h frame/App.h store/AssetBlobs.h"
  "audio: audio/SoundData.h"
  "rules: none"             # the rules are plain C++: values in, values out
  "progress: frame/App.h store/SettingsStore.h store/StoredValue.h"
  "ui: anim audio render ui platform/PlatformServices.h"
  "ads: net/NetworkStatus.h net/WebRequest.h"
  "net: core net/NetworkStatus.h net/WebRequest.h store/StoredValue.h"
  "board:"
  "flow:"
  "panels:"
  "menus:"
  "shop:"
  "devtools: platform/JavaBridge.h store/FileLoad.h"
  "scenes: fx"
)

# The engine's layers, the same way: folders of engine/ (platform/sdl is the SDL backend, its
# own library; the rest is ts_engine). Checked by the layering test only.
set(TUBESORT_ENGINE_LAYERS
  "core"
  "anim: core"
  "gfx: core"
  "audio: core"
  "render: anim gfx"
  "ui: render"
  "fx: render"
  "store: audio gfx"
  "net: core"
  "frame: ui fx store net"
  "platform: frame"
  "platform/sdl: platform net"
  "platform/jni: platform"
  "platform/web: platform/sdl platform net"
)

# Splits one table line into its folder and its links.
function(tubesort_layer_parse line out_name out_links)
  string(REPLACE ":" ";" parts "${line}")
  list(GET parts 0 name)
  string(STRIP "${name}" name)
  set(links "")
  list(LENGTH parts n)
  if(n GREATER 1)
    list(GET parts 1 rest)
    string(STRIP "${rest}" rest)
    if(rest)
      string(REGEX REPLACE "[ \t]+" ";" links "${rest}")
    endif()
  endif()
  set(${out_name} ${name} PARENT_SCOPE)
  set(${out_links} "${links}" PARENT_SCOPE)
endfunction()
