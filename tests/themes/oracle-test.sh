#!/bin/bash
# The theme oracle: installs the pinned packages of tools/themes when its lock file changed,
# then runs oracle.mjs with the importer's dump program.
set -e
command -v npm >/dev/null || { echo "the theme oracle needs npm (and Node)"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
tools="$here/../../tools/themes"
lock_sum=$(sha256sum "$tools/package-lock.json" | cut -d' ' -f1)
if [ "$(cat "$tools/node_modules/.lock-sum" 2>/dev/null)" != "$lock_sum" ]; then
    (cd "$tools" && timeout 600 npm ci --no-audit --no-fund >/dev/null)
    echo "$lock_sum" >"$tools/node_modules/.lock-sum"
fi
exec node "$here/oracle.mjs" "$@"
