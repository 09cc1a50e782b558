#!/usr/bin/env bash
# The folder map in docs/architecture.md matches the tree: every folder directly under src/,
# tools/, tests/ and bench/, and every folder one level further under src/ (the libraries of
# gui/, platform/ and sim/), has a row of its own, and every row names a folder that exists.
# Usage: scripts/check-docs-map.sh [SOURCE_DIR] (default: the repository holding this script)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"
doc=docs/architecture.md
[ -f "$doc" ] || { echo "no $doc under $PWD" >&2; exit 1; }

# The map's rows: a table line whose first cell is one folder in backquotes, "| `src/cards/` |".
mapfile -t mapped < <(grep -oE '^\| `(src|tools|tests|bench)/[^`]*`' "$doc" |
    sed -E 's/^\| `//; s/`$//; s#/$##' | sort -u)
mapfile -t present < <({
    find src tools tests bench -mindepth 1 -maxdepth 1 -type d
    find src -mindepth 2 -maxdepth 2 -type d
} | sort -u)

status=0
for folder in "${present[@]}"; do
    if ! printf '%s\n' "${mapped[@]}" | grep -qxF "$folder"; then
        echo "$doc: the map has no row for $folder/"
        status=1
    fi
done
for folder in "${mapped[@]}"; do
    if [ ! -d "$folder" ]; then
        echo "$doc: the map names $folder/, which does not exist"
        status=1
    fi
done
if [ "$status" -eq 0 ]; then
    echo "docs map matches the folders: ok (${#mapped[@]} rows)"
fi
exit "$status"
