#!/usr/bin/env bash
# Formats every C++ source and header of the tree with clang-format (.clang-format at the root).
#   scripts/format.sh           rewrites the files in place
#   scripts/format.sh --check   changes nothing; lists each file clang-format would change and
#                               fails when there is one
set -euo pipefail
cd "$(dirname "$0")/.."
folders=(app bench cli engine fuzz game tests tools)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}")
else
    mapfile -t files < <(find "${folders[@]}" -name '*.cpp' -o -name '*.h' | sort)
fi
if [ "${1:-}" != "--check" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
bad=()
for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
    echo "format: clang-format would change ${#bad[@]} file(s) (make format rewrites them):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "format: ${#files[@]} files as clang-format writes them"
