#!/usr/bin/env bash
# Real readers read the converter's documents back.
#   readers-test.sh TINTWELL browser      headless Chromium paints the styled page of C++ code
#                                         in the elements' colours
#   readers-test.sh TINTWELL libreoffice  LibreOffice reads the RTF of a UTF-8 text with
#                                         accents, CJK and emoji back to that text
# Exits 77 (skipped) when the reader is not installed.
set -u
tintwell=$1
reader=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

skip() { echo "skipped: $1 is not installed"; exit 77; }
fail() { echo "FAILED: $1"; exit 1; }

browser() {
    command -v chromium >/dev/null || skip chromium
    [ -x /usr/bin/convert ] || skip imagemagick
    printf '#define N 1\nint f() { return 42 + 0x1F; } // note\nconst char* s = "text";\n' \
        >"$work/code.cpp"
    "$tintwell" -f html5 "$work/code.cpp" -o "$work/page.html" || fail "tintwell -f html5"
    # At twice the size glyph interiors keep their pure colour, so the colours can be counted.
    timeout 120 chromium --headless --no-sandbox --disable-gpu --force-device-scale-factor=2 \
        --window-size=600,120 --screenshot="$work/page.png" "file://$work/page.html" \
        >/dev/null 2>&1 || fail "chromium could not render the page"
    local histogram
    histogram=$(/usr/bin/convert "$work/page.png" -format %c histogram:info:-)
    # Pragma green, Numbers red, Text fuchsia, Comment navy, Keyword and Normal black.
    for colour in 008000 FF0000 FF00FF 000080 000000; do
        local pixels
        pixels=$(grep -i "#$colour " <<<"$histogram" | sed -E 's/^ *([0-9]+):.*/\1/')
        [ "${pixels:-0}" -ge 20 ] || fail "the page shows no #$colour text (${pixels:-0} pixels)"
    done
    echo "the page shows every element's colour"
}

libreoffice() {
    command -v soffice >/dev/null || skip LibreOffice
    local text='// café naïve € 你好 😀 José Mejuto'
    printf '%s\nint x = 5é;\n' "$text" >"$work/code.cpp"
    "$tintwell" -f rtf "$work/code.cpp" -o "$work/code.rtf" || fail "tintwell -f rtf"
    # In the C locale raw 8-bit bytes would not read as UTF-8: only \uN reaches the text.
    LC_ALL=C HOME="$work" timeout 120 soffice --headless --convert-to 'txt:Text (encoded):UTF8' \
        --outdir "$work/out" "$work/code.rtf" >/dev/null 2>&1 || fail "LibreOffice did not read the RTF"
    # LibreOffice writes a byte-order mark and CR LF or LF line ends; the trailer's last
    # paragraph mark gives one more empty line.
    local read
    read=$(sed -e '1s/^\xef\xbb\xbf//' -e 's/\r$//' "$work/out/code.txt")
    [ "$read" = "$(printf '%s\nint x = 5é;' "$text")" ] || fail "LibreOffice read: $read"
    echo "LibreOffice reads the text back"
}

"$reader"
