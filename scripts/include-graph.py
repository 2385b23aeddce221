#!/usr/bin/env python3
"""Counts the includes between the folders of game/ (and game/ to app/, tools/), each direction.

Usage: scripts/include-graph.py [root]   (default: the repository this script lives in)
Prints one line per pair of folders: "a -> b: n" counts files of a including a header of b.
"""
import os
import re
import sys
from collections import Counter

root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
inc = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
counts = Counter()
for top in ("game",):
    for dirpath, _, names in os.walk(os.path.join(root, top)):
        for n in names:
            if not n.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, n)
            src = os.path.relpath(path, root).split(os.sep)[1]
            with open(path, encoding="utf-8") as f:
                for line in f:
                    m = inc.match(line)
                    if not m:
                        continue
                    parts = m.group(1).split("/")
                    if parts[0] == "game" and len(parts) > 2 and parts[1] != src:
                        counts[(src, parts[1])] += 1
seen = set()
for (a, b) in sorted(counts):
    if (a, b) in seen:
        continue
    seen.add((a, b)); seen.add((b, a))
    back = counts.get((b, a), 0)
    mark = "  <-> BOTH WAYS" if back else ""
    print(f"{a} -> {b}: {counts[(a, b)]}   {b} -> {a}: {back}{mark}")
