# Front door for newcomers and CI. Every target installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: deps play test test-sanitize fuzz bench format release debug sanitize screenshots install package

# Where `make install` puts the game: /usr/local, or for example PREFIX=$$HOME/.local.
PREFIX ?= /usr/local

deps:
	@bash scripts/install-deps.sh

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)

# Builds and starts the game in a window.
play: release
	./build/release/app/tubesort $(ARGS)

# Builds and runs every test.
test: debug
	ctest --preset debug -j $(JOBS)

# Runs each fuzz target for FUZZ_SECONDS (default 60) on FUZZ_JOBS processes (default 1).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz: deps
	bash scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_JOBS)

test-sanitize: sanitize
	ctest --preset sanitize -j $(JOBS)

# The program, its desktop entry and its icons under $(PREFIX).
install: release
	cmake --install build/release --prefix $(PREFIX)

# A Debian package in build/release (install it with apt-get install ./build/release/tubesort_*.deb).
package: release
	cmake --build --preset release --target package

# The pictures in docs/ of the menu, a level and the shop, made again by the program from fresh player folders (the first
# tap answers the data question of a first start).
screenshots: release
	@d1=$$(mktemp -d) && d2=$$(mktemp -d) && d3=$$(mktemp -d) && \
	./build/release/app/tubesort --headless --frames 120 --tap 186,660@60 \
	    --screenshot docs/menu.png --data-dir $$d1 && \
	./build/release/app/tubesort --headless --frames 740 --tap 186,660@60 --tap 270,520@100 \
	    --tap 270,740@340 --screenshot docs/level.png --data-dir $$d2 && \
	./build/release/app/tubesort --headless --frames 130 --tap 352,660@30 --tap 270,820@60 \
	    --tap 392,140@90 --screenshot docs/shop.png --data-dir $$d3 && \
	rm -rf $$d1 $$d2 $$d3

bench: release
	bash scripts/run-benchmarks.sh

format: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug --target format
