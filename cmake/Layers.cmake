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
