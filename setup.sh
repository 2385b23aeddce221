#!/bin/sh
# The first command on a fresh Debian machine: brings in make (nothing else is needed before
# it; the make targets install the compiler, CMake and the libraries), then runs make with the
# given targets. `./setup.sh play` builds and starts the game, `./setup.sh test` runs every test.
set -eu
cd "$(dirname "$0")"
if ! command -v make >/dev/null 2>&1; then
    if [ "$(id -u)" -eq 0 ]; then
        sudo=""
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        sudo="sudo"
    else
        echo "setup: make is missing and installing it needs root. Run this as root, then try again:" >&2
        echo "  apt-get update && apt-get install -y --no-install-recommends make" >&2
        exit 1
    fi
    echo "setup: installing make"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends make
fi
exec make "$@"
