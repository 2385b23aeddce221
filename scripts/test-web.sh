#!/usr/bin/env bash
# `make test-web`: the browser tests (tests/web/) against build/web/site/, in the machine's
# Chromium driven by npm's puppeteer-core at the version tests/web/package.json pins (installed
# into tests/web/node_modules from the lockfile when missing or of another version).
#   scripts/test-web.sh [--install-only]
set -euo pipefail
cd "$(dirname "$0")/.."
want=$(node -p 'require("./tests/web/package.json").dependencies["puppeteer-core"]')
have=$(node -p 'try { require("./tests/web/node_modules/puppeteer-core/package.json").version } catch { "" }')
if [ "$have" != "$want" ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
[ "${1:-}" = "--install-only" ] && exit 0
start=$(date +%s)
status=0
node --test --test-concurrency="${WEB_TEST_JOBS:-2}" tests/web/*.test.mjs || status=$?
echo "browser tests: $(($(date +%s) - start)) s"
exit $status
