#!/usr/bin/env bash
# Puts one source's clipboard on the display, as the paste suite's driver asks:
#   serve-clipboard.sh tintwell | pygments | highlight | highlightjs | fragment:FILE |
#                      picture-png | picture-html
# tintwell: the source text copied, then converted by the running Tintwell.exe with its hot
# key; the others: a peer's HTML (or a hand-made fragment) with the source as plain text.
# Needs SAMPLE (the source file), SERVE (clipboard_serve.exe), WORK (a folder for the
# generated HTML and pictures) and, for tintwell, TINTWELL_LOG (the running program's log).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
serve() { wine "$SERVE" "$@" </dev/null >/dev/null 2>&1; }
win() { winepath -w "$1" 2>/dev/null; }

case "$1" in
tintwell)
    serve --text "$(win "$SAMPLE")"
    before=$(grep -c 'tray icon idle' "$TINTWELL_LOG" || true)
    # Wine takes keys only while the X focus is on its desktop window.
    desktop=$(xdotool search --name 'Default - Wine desktop' | head -n 1)
    xdotool windowfocus --sync "$desktop"
    xdotool key --clearmodifiers ctrl+alt+shift+c
    for _ in $(seq 100); do
        [ "$(grep -c 'tray icon idle' "$TINTWELL_LOG" || true)" -gt "$before" ] && exit 0
        sleep 0.1
    done
    echo "no conversion after the hot key" >&2
    exit 1
    ;;
pygments) /usr/bin/pygmentize -l cpp -f html -O noclasses "$SAMPLE" >"$WORK/pygments.html" ;;
highlight)
    highlight -S cpp --inline-css -O html "$SAMPLE" |
        sed -n '/<pre/,/<\/pre>/p' >"$WORK/highlight.html"
    ;;
highlightjs) node "$here/highlightjs.mjs" "$SAMPLE" >"$WORK/highlightjs.html" ;;
fragment:*) cp "${1#fragment:}" "$WORK/fragment.html" ;;
picture-png | picture-html)
    # A picture drawn at twice its size, its pHYs saying so (144 dpi): shown right, it is
    # 120 by 60 CSS pixels.
    convert -size 240x120 xc:'#3366cc' -fill white -draw 'rectangle 20,20 120,70' \
        -density 144 -units PixelsPerInch "$WORK/picture.png"
    if [ "$1" = picture-png ]; then
        serve --png "$(win "$WORK/picture.png")"
        exit
    fi
    printf '<img width="120" height="60" src="data:image/png;base64,%s">' \
        "$(base64 -w0 "$WORK/picture.png")" >"$WORK/picture-html.html"
    serve --png "$(win "$WORK/picture.png")" --html "$(win "$WORK/picture-html.html")"
    exit
    ;;
*)
    echo "unknown source $1" >&2
    exit 2
    ;;
esac
name=${1%%:*}
serve --html "$(win "$WORK/$name.html")" --text "$(win "$SAMPLE")"
