# Shared by the scripts: package installation and the headless Wine environment.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Several checkouts' builds can live side by side: TINTWELL_BUILD_SUFFIX=-x builds in build-x/.
BUILD="$ROOT/build${TINTWELL_BUILD_SUFFIX:-}"

PACKAGES=(g++ cmake make googletest libgtest-dev g++-mingw-w64-x86-64 wine wine64 xvfb xdotool xclip
    xauth fonts-liberation libxrender1 libxcursor1 libxi6 libxrandr2 libxinerama1
    libxcomposite1 libxfixes3 procps nsis zip
    # Pictures of code: fonts found and drawn by fontconfig and FreeType, written by libpng,
    # linked statically where all have static forms (with the libraries those need); text
    # shaped by HarfBuzz, its headers at build time and its shared library loaded at run time
    # when a picture needs it; a CJK font and a colour emoji font so the tests see fallback
    # faces at work.
    libfreetype-dev libfontconfig-dev libpng-dev zlib1g-dev libbrotli-dev libexpat1-dev
    pkg-config fonts-wqy-microhei fonts-noto-color-emoji
    libharfbuzz-dev libharfbuzz0b)
# Real readers that the tests hand our documents to.
READER_PACKAGES=(python3 chromium imagemagick libreoffice-writer-nogui)
# The theme oracle (tests/themes): the code editor's own theme engine, run by Node; its npm
# packages are installed by tests/themes/oracle-test.sh.
ORACLE_PACKAGES=(nodejs)
# The paste suite (scripts/paste-test): editors run by Node in Chromium, the peers' highlighters,
# LibreOffice's Impress and its Python bridge for pasting into Writer and Impress.
# npm ships inside some nodejs builds and conflicts with Debian's own package there: the
# suite installs it only when the command is missing.
PASTE_PACKAGES=(nodejs chromium xdotool xclip python3-pygments highlight libreoffice-impress
    python3-uno)

# Installs the Debian packages that are missing; apt-get runs only when one is.
ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures and builds a preset; the output goes to a log that is shown only on failure.
build_preset() {
    mkdir -p "$BUILD"
    local log="$BUILD/build-$1.log"
    if ! { cmake --preset "$1" && cmake --build --preset "$1" -j "$(nproc)"; } >"$log" 2>&1; then
        tail -n 60 "$log"
        return 1
    fi
    grep -E 'warning:' "$log" | sort -u | head -n 20
    return 0
}

# A private Xvfb display and a Wine prefix under the build folder; every Wine process of
# ours talks to one persistent wineserver, started with its output on /dev/null so that no
# background process holds a pipe of ours open.
wine_env_setup() {
    export WINEPREFIX="${TINTWELL_WINEPREFIX:-$BUILD/wineprefix}"
    export WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

free_display() {
    local n=${TINTWELL_DISPLAY_BASE:-57}
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    echo ":$n"
}

# Settings of ours in the prefix that a prefix made before them lacks: applied at each start.
# Windows' Uniscribe falls back to a CJK face by itself; Wine's names none for the Han script
# unless its registry says which face to take (the value's name is the script's OpenType tag
# 'hani' as Wine writes it, in hex): pictures of code then draw CJK text with the font the
# set-up installs.
wine_prefix_settings() {
    wine reg add 'HKCU\Software\Wine\Uniscribe\Fallback' /v 696e6168 /d 'WenQuanYi Micro Hei' /f \
        </dev/null >/dev/null 2>&1
    # Hangul ('hang') from the same face, which has it.
    wine reg add 'HKCU\Software\Wine\Uniscribe\Fallback' /v 676e6168 /d 'WenQuanYi Micro Hei' /f \
        </dev/null >/dev/null 2>&1
}

XVFB_PID=""
WINESERVER_STARTED=""
wine_env_start() {
    wine_env_setup
    export DISPLAY
    DISPLAY=$(free_display)
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Creating the Wine prefix in $WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wineboot -i </dev/null >/dev/null 2>&1
        {
            # A crash ends the process with an exit code instead of a debugger dialog.
            wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f
            wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
            wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /d 'Liberation Mono' /f
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Arial' /d 'Liberation Sans' /f
        } </dev/null >/dev/null 2>&1
        wineserver -k
        wineserver -w
    fi
    wineserver -p </dev/null >/dev/null 2>&1
    WINESERVER_STARTED=1
    wine_prefix_settings
    # The virtual desktop gives a tray and makes hiding windows quick without a window manager.
    wine explorer /desktop=Default,1280x1024 </dev/null >/dev/null 2>&1 &
    for _ in $(seq 300); do
        xdotool search --name 'Default - Wine desktop' >/dev/null 2>&1 && break
        sleep 0.1
    done
}

wine_env_stop() {
    if [ -n "$WINESERVER_STARTED" ]; then
        wineserver -k >/dev/null 2>&1
        WINESERVER_STARTED=""
    fi
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    fi
}
