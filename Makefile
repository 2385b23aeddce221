# Front door for newcomers and CI. Every target installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: web web-serve deps play test test-web test-sanitize fuzz bench format format-check release debug sanitize screenshots install package

# WERROR=ON turns every compiler warning into an error (CI builds this way).
WERROR ?= OFF
# TESTS=OFF leaves the test programs out of the release build (CI's release step checks the
# game, the tools and the benchmarks for warnings; the tests build in the debug step).
TESTS ?= ON

# Where `make install` puts the game: /usr/local, or for example PREFIX=$$HOME/.local.
PREFIX ?= /usr/local

deps:
	@bash scripts/install-deps.sh

release: deps
	cmake --preset release -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) -DTUBESORT_TESTS=$(TESTS) >/dev/null
	cmake --build --preset release -j $(JOBS)

debug: deps
	cmake --preset debug -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) >/dev/null
	cmake --build --preset debug -j $(JOBS)

sanitize: deps
	cmake --preset sanitize -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) >/dev/null
	cmake --build --preset sanitize -j $(JOBS)

# Builds the game alone (no test, benchmark or tool) and starts it in a window.
play: deps
	cmake --preset release -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS) --target tubesort
	./build/release/app/tubesort $(ARGS)

# Builds and runs every test: the desktop build's, then the browser's on the built site.
test: debug web
	ctest --preset debug -j $(JOBS)
	bash scripts/test-web.sh

# The browser tests alone (tests/web/): the site in Chromium on a phone-sized touch screen, a
# tablet and a desktop window. They compare the browser's saves with the desktop program's.
test-web: web debug
	bash scripts/test-web.sh

# Runs each fuzz target for FUZZ_SECONDS (default 60) on FUZZ_JOBS processes (default 1).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz: deps
	bash scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_JOBS) $(JOBS)

test-sanitize: sanitize
	ctest --preset sanitize -j $(JOBS)

# The program, its desktop entry and its icons under $(PREFIX).
install: release
	cmake -DTUBESORT_BINDIR=bin build/release >/dev/null
	cmake --install build/release --prefix $(PREFIX)

# A Debian package in build/release (install it with apt-get install ./build/release/tubesort_*.deb).
package: release
	cmake -DTUBESORT_BINDIR=games build/release >/dev/null
	cmake --build --preset release --target package
	cmake -DTUBESORT_BINDIR=bin build/release >/dev/null

# Every screen and panel at a phone's size and a desktop's, played to through their buttons
# (docs/NAME-390x844.png, docs/NAME-1920x1080.png).
# The board maker's pictures (seven colours dealt) have taps of their own in the recipe.
SCREEN_SHOTS = consent menu grid modes shop shop-tubes code settings privacy tutorial hearts \
    level pause win daily

# The pictures in docs/ of the menu, a level and the shop, made again by the program from fresh player folders (the first
# tap answers the data question of a first start), then the SCREEN_SHOTS.
screenshots: release
	@d1=$$(mktemp -d) && d2=$$(mktemp -d) && d3=$$(mktemp -d) && d4=$$(mktemp -d) && \
	d5=$$(mktemp -d) && d6=$$(mktemp -d) && d7=$$(mktemp -d) && \
	./build/release/app/tubesort --headless --frames 120 --tap 186,660@60 \
	    --screenshot docs/menu.png --data-dir $$d1 && \
	./build/release/app/tubesort --headless --frames 740 --tap 186,660@60 --tap 270,520@100 \
	    --tap 270,740@340 --screenshot docs/level.png --data-dir $$d2 && \
	./build/release/app/tubesort --headless --frames 130 --tap 352,660@30 --tap 270,820@60 \
	    --tap 392,140@90 --screenshot docs/shop.png --data-dir $$d3 && \
	./build/release/app/tubesort --headless --frames 1000 --tap 186,660@60 --tap 270,520@100 \
	    --tap 270,740@340 --tap 457,860@420 --tap 370,680@500 --screenshot docs/hint.png \
	    --data-dir $$d4 && \
	./build/release/tools/boardshot/boardshot --board "2,1,0,1;0,2,0,2;1,1,0,2;1" --frames 150 \
	    --size 540x960 --out docs/dead-end.png && \
	./build/release/app/tubesort --headless --autoplay 11 --data-dir $$d5 >/dev/null && \
	./build/release/app/tubesort --headless --frames 120 --tap 186,640@40 \
	    --screenshot docs/grid-stars.png --data-dir $$d5 && \
	./build/release/app/tubesort --headless --frames 400 --tap 186,660@60 --tap 270,730@100 \
	    --tap 270,740@340 --screenshot docs/daily.png --data-dir $$d6 && \
	./build/release/app/tubesort --headless --autoplay-daily --screenshot docs/daily-win.png \
	    --data-dir $$d7 >/dev/null && \
	rm -rf $$d1 $$d2 $$d3 $$d4 $$d5 $$d6 $$d7
	@# The board maker at seven colours, on a phone and in a wide window.
	@d=$$(mktemp -d) && ./build/release/app/tubesort --headless --size 390x844 --frames 240 \
	    --tap 135,553@40 --tap 303,750@70 --tap 317,232@110 --tap 317,232@114 \
	    --tap 317,232@118 --screenshot docs/maker-390x844.png --data-dir $$d && rm -rf $$d
	@d=$$(mktemp -d) && ./build/release/app/tubesort --headless --size 1920x1080 --frames 240 \
	    --tap 865,742@40 --tap 1607,767@70 --tap 1150,245@110 --tap 1150,245@114 \
	    --tap 1150,245@118 --screenshot docs/maker-1920x1080.png --data-dir $$d && rm -rf $$d
	@./build/release/tools/screens/screens --shot menu --size 1200x700 \
	    --out docs/menu-landscape.png >/dev/null 2>&1
	@for shot in $(SCREEN_SHOTS); do for size in 390x844 1920x1080; do \
	    ./build/release/tools/screens/screens --shot $$shot --size $$size \
	        --out docs/$$shot-$$size.png >/dev/null 2>&1 || \
	        { echo "screens: $$shot at $$size failed"; exit 1; }; done; done

# The game for the browser, into build/web/site/ (installs emscripten and builds its libraries
# the first time; see docs/web.md). WEB_JOBS compiles at once (4 by default).
WEB_JOBS ?= 4
web:
	JOBS=$(WEB_JOBS) bash scripts/build-web.sh

# Serves build/web/site/ on http://127.0.0.1:$(WEB_PORT)/ for a person to try.
WEB_PORT ?= 8080
web-serve: web
	node scripts/serve-web.mjs $(WEB_PORT)

bench: release web
	bash scripts/run-benchmarks.sh

format: deps
	bash scripts/format.sh

# Fails, naming the files, when clang-format would change any source file (CI runs this).
format-check: deps
	bash scripts/format.sh --check
