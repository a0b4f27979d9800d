#!/bin/bash
# Draws the C++ sample in each theme of the table with the converter, for the README:
# docs/themes/NAME.png. usage: tools/themes/pictures.sh [CONVERTER]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
tintwell=${1:-$root/build/native/cli/tintwell}
sample=$(mktemp --suffix=.cpp)
trap 'rm -f "$sample"' EXIT
printf '#define Foo\n\nvoid Foo(bool Numeric)\n{\n  if (Numeric) Bar(88 + 0xF00);\n  else Bar("text");\n} // Foo\n' >"$sample"
mkdir -p "$root/docs/themes"
"$tintwell" --list-themes | while IFS=$'\t' read -r name kind; do
    "$tintwell" -f png --scale 1 --theme "$name" -o "$root/docs/themes/$name.png" "$sample"
done
