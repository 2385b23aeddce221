#!/usr/bin/env bash
# Installs what the browser build and its tests need beside the desktop's packages, when any is
# missing: Debian's emscripten, the tools that unpack and build Debian's source packages for it,
# the DejaVu font the site carries, a browser, and the JS parser emscripten's optimiser loads
# (npm's acorn, into the web cache: Debian's own copy does not work with the installed Node).
# Prints the folder to put on NODE_PATH on its last line.
set -euo pipefail

packages=(emscripten dpkg-dev tcl cmake make nlohmann-json3-dev fonts-dejavu-core chromium
          nodejs npm python3)
cache_root=${TUBESORT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tubesort-web}
acorn_version=8.11.3

missing=()
for p in "${packages[@]}"; do
  # Node may come from another build of the same package names; what counts is the command.
  case $p in nodejs) command -v node >/dev/null 2>&1 && continue ;; npm) command -v npm >/dev/null 2>&1 && continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-web-deps: missing packages: ${missing[*]}" >&2
  if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo_cmd=(sudo)
  else
    echo "install-web-deps: cannot install packages without root. Run this as root, then try again:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update >&2
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >&2
fi

node_dir="$cache_root/node-$acorn_version"
if [ ! -f "$node_dir/node_modules/acorn/package.json" ]; then
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-audit --no-fund --silent "acorn@$acorn_version" >&2
fi
echo "$node_dir/node_modules"
