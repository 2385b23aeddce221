#!/usr/bin/env bash
# `make web`: installs what the browser build needs (scripts/install-web-deps.sh), builds the
# libraries once into the web cache (scripts/build-web-libs.sh), then the game into
# build/web/site/, a static folder any web host can serve (see docs/web.md).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-4}

NODE_PATH=$(bash scripts/install-web-deps.sh | tail -1)
export NODE_PATH
prefix=$(JOBS=$jobs bash scripts/build-web-libs.sh | tail -1)
cmake --preset web -DTUBESORT_WEB_PREFIX="$prefix" >/dev/null
cmake --build --preset web -j "$jobs"
# The icons are drawn by the desktop's icon tool; then the manifest and the service worker.
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs" --target appicon >/dev/null
bash scripts/web-site-extras.sh build/web/site build/debug/tools/appicon/appicon
echo "make web: the site is in build/web/site/ ($(du -sh build/web/site | cut -f1))"
