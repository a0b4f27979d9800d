#!/usr/bin/env bash
# Start at sign-in across Wine sessions: Tintwell.exe's menu turns it on, the session ends
# (wineserver -k) and the next one starts (wineboot, which runs what the Run key names), and
# the program must be running then.
#   SignInSession.sh STEPS_EXE TINTWELL_EXE
# CTest runs it alone: ending the session ends every Wine process. It leaves the session as
# scripts/test starts one (a persistent server and the virtual desktop), without the Run
# value and without the program, whatever happened.
set -u
steps=$1
tintwell=$2
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

desktop_ready() {
    for _ in $(seq 300); do
        xdotool search --name 'Default - Wine desktop' >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "The virtual desktop did not come back."
    return 1
}

# A session as scripts/test starts one; only a start with wineboot runs the Run key. No
# process of the session may hold CTest's pipes open.
start_session() {
    wineserver -p </dev/null >/dev/null 2>&1
    if [ "$1" = boot ]; then wineboot </dev/null >/dev/null 2>&1; fi
    wine explorer /desktop=Default,1280x1024 </dev/null >/dev/null 2>&1 &
    desktop_ready
}

end_session() {
    wineserver -k
    wineserver -w
}

# One half of the test; its output goes through a file, so that no pipe waits on the session.
run_steps() {
    local log rc
    log=$(mktemp)
    wine "$steps" --gtest_filter="$1" </dev/null >"$log" 2>&1
    rc=$?
    tr -d '\r' <"$log"
    rm -f "$log"
    return "$rc"
}

session_up=1
cleanup() {
    [ "$session_up" = 1 ] || start_session noboot
    # The value first: no later session start may run the program again.
    wine reg delete "$run_key" /v Tintwell /f </dev/null >/dev/null 2>&1
    wine "$tintwell" /exit </dev/null >/dev/null 2>&1
}
trap cleanup EXIT

run_steps 'BeforeTheNextSession.*' || exit 1
session_up=0
end_session
start_session boot || exit 1
session_up=1
run_steps 'AfterTheNextSessionStarted.*' || exit 1
echo "The program ran at the next session start."
