#!/usr/bin/env bash
# Installs what the Windows build and its Wine test run need (run as root, after
# scripts/install-deps.sh): the MinGW-w64 cross compiler, Windows zlib, Wine, and source
# entries for the Debian suites this machine already uses, so that the build can fetch the
# PNG and JPEG sources with apt-get source. The source entries go into
# /etc/apt/sources.list.d/nv8-debian-src.sources (or .list); delete that file to take them away.
# Nothing is fetched when the entries and the packages are there already.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    libz-mingw-w64-dev dpkg-dev wine wine64 xvfb xauth
)

srcDeb822=/etc/apt/sources.list.d/nv8-debian-src.sources
srcLines=/etc/apt/sources.list.d/nv8-debian-src.list

needsFetch=false
for package in "${packages[@]}"; do
    dpkg-query -W -f '${Status}' "$package" 2> /dev/null | grep -q ' installed$' || needsFetch=true
done

if [ ! -f "$srcDeb822" ] && [ ! -f "$srcLines" ]; then
    needsFetch=true
    tmp822="$(mktemp)"
    tmpLines="$(mktemp)"

    # deb822 files: every Debian stanza of type deb again as deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /URIs:[^\n]*\/debian/ && /Types:[ \t]*deb([ \t]|\n)/ {
                 sub (/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >> "$tmp822"
    done

    # One-line format: Debian deb lines again as deb-src lines.
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -nE 's/^[[:space:]]*deb([[:space:]].*\/debian.*)$/deb-src\1/p' "$f" >> "$tmpLines"
    done

    if [ ! -s "$tmp822" ] && [ ! -s "$tmpLines" ]; then
        echo "install-windows-deps: found no Debian apt source to copy as deb-src" >&2
        exit 1
    fi

    [ -s "$tmp822" ] && install -m 644 "$tmp822" "$srcDeb822"
    [ -s "$tmpLines" ] && install -m 644 "$tmpLines" "$srcLines"
    rm -f "$tmp822" "$tmpLines"
fi

[ "$needsFetch" = true ] || exit 0

apt-get update
apt-get install -y --no-install-recommends "${packages[@]}"
