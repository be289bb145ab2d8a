#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine: wine-run.sh <wine prefix> <program> [args...]
# The prefix is made on first use. Each run gets a Windows user profile of its own (Wine names
# the user after $USER), deleted afterwards, so the program's application-data folder starts
# empty and parallel runs do not share one.
set -euo pipefail

export WINEPREFIX="$1"
shift
export WINEDEBUG="${WINEDEBUG:--all}"

# Wine's menu builder writes menu entries, desktop files and MIME types into the user's home:
# it stays off. Whatever else Wine and its libraries keep in a home (PulseAudio's settings,
# caches) goes to a home of its own beside the prefix, inside the build folder.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=};winemenubuilder.exe=d"
export HOME="$(dirname "$WINEPREFIX")/winehome"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME"
# Headless: Wine's null display driver (set below) stands in for an X server.
unset DISPLAY WAYLAND_DISPLAY

mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/.nv8-ready" ]; then
        wineboot --init < /dev/null > /dev/null 2>&1 9>&- || true
        wineserver --wait 9>&-
        [ -f "$WINEPREFIX/system.reg" ] || { echo "wine-run: could not make $WINEPREFIX" >&2; exit 1; }

        # Wine's null display driver: windows (JUCE's hidden message window among them) can be
        # made with no X server, so the suite runs headless.
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f < /dev/null > /dev/null 2>&1 9>&- \
            || { echo "wine-run: could not select Wine's null display driver" >&2; exit 1; }
        wineserver --wait 9>&-
        touch "$WINEPREFIX/.nv8-ready"
    fi

    # Start the Wine server (kept for a minute after its last program) and Wine's background
    # services here, detached from this run's output: a test runner waits until everything
    # holding its output pipe has gone.
    if wineserver -p60 < /dev/null > /dev/null 2>&1 9>&-; then
        wine cmd /c exit < /dev/null > /dev/null 2>&1 9>&- || true
    fi
) 9> "$WINEPREFIX.lock"

user="nv8run$$x$RANDOM"
export NV8_TEST_USER="$user"
profile="$WINEPREFIX/drive_c/users/$user"
trap 'rm -rf "$profile"' EXIT

# Wine fills a new profile lazily; a real one always has its application-data folder.
mkdir -p "$profile/AppData/Roaming"

USER="$user" LOGNAME="$user" wine "$@"
