# Front door for newcomers and CI. Every target installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: deps play test test-sanitize bench format release debug sanitize screenshots install package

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

test-sanitize: sanitize
	ctest --preset sanitize -j $(JOBS)

# The program, its desktop entry and its icons under $(PREFIX).
install: release
	cmake --install build/release --prefix $(PREFIX)

# A Debian package in build/release (install it with apt-get install ./build/release/tubesort_*.deb).
package: release
	cmake --build --preset release --target package

bench: release
	bash scripts/run-benchmarks.sh

format: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug --target format
