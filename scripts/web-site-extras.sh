#!/usr/bin/env bash
# Puts what makes the built site installable and playable offline into it: the icons (drawn by
# the game's own icon code, through the desktop's appicon tool), the web app manifest, and the
# service worker with this build's version and list of files. Run it last, on the finished site:
# the version is a digest of every other file, so any change makes a new version.
#   scripts/web-site-extras.sh SITE_DIR APPICON
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 SITE_DIR APPICON" >&2
  exit 2
fi
site=$1 appicon=$2
here=$(cd "$(dirname "$0")/.." && pwd)
for f in index.html tubesort.js tubesort.wasm; do
  if [ ! -f "$site/$f" ]; then
    echo "web-site-extras: $site/$f is missing: build the site first" >&2
    exit 1
  fi
done
if [ ! -x "$appicon" ]; then
  echo "web-site-extras: the icon tool '$appicon' is missing" >&2
  exit 1
fi

sizes=(48 72 96 144 192 512)
mkdir -p "$site/icons"
icons=
for s in "${sizes[@]}"; do
  "$appicon" --size "$s" --out "$site/icons/icon-$s.png"
  icons+="${icons:+,}"$'\n'"    {\"src\": \"icons/icon-$s.png\", \"sizes\": \"${s}x$s\", \"type\": \"image/png\", \"purpose\": \"any\"}"
done
# The colours are the page's (app/web/index.html).
cat >"$site/manifest.webmanifest" <<JSON
{
  "name": "Tube Sort",
  "short_name": "Tube Sort",
  "description": "Sort the balls by colour.",
  "start_url": "./",
  "scope": "./",
  "display": "standalone",
  "orientation": "portrait",
  "theme_color": "#1b2233",
  "background_color": "#1b2233",
  "icons": [$icons
  ]
}
JSON

cd "$site"
files=$(find . -type f ! -name sw.js | sed 's|^\./||' | LC_ALL=C sort)
version=$(printf '%s\n' $files | xargs sha256sum | sha256sum | cut -c1-16)
list=$(printf '%s\n' $files | python3 -c 'import json,sys; print(json.dumps(sys.stdin.read().split()))')
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$here/app/web/sw.js" >sw.js
echo "web-site-extras: version $version, $(printf '%s\n' $files | wc -l) files kept offline" >&2
