#!/usr/bin/env bash
# Cross-builds the 64-bit Windows VST 2 plug-in (a DLL) and the Windows host test suite with
# MinGW-w64, in the given build folder (default: build-windows). Extra arguments are passed to
# cmake's configure step. Needs scripts/install-windows-deps.sh (run once, as root).
#
# Debian's JUCE uses the system PNG and JPEG libraries and Debian has no Windows builds of them,
# so their Debian source packages are fetched with apt-get source and cross-built as static
# libraries below <build folder>/deps; later runs reuse them.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
dir="${1:-build-windows}"
shift || true

toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
jobs="${NV8_JOBS:-$(nproc)}"

mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
deps="$dir/deps"
prefix="$deps/prefix"
mkdir -p "$deps/src" "$prefix"

# Fetches and unpacks a Debian source package into deps/src/<package>, newest version first
# (a version listed in the index is not always on the mirror yet).
fetch_source()
{
    local package="$1" target="$deps/src/$1"

    [ -f "$target/.fetched" ] && return 0
    rm -rf "$target"
    mkdir -p "$target"

    local versions
    versions="$(apt-cache showsrc "$package" 2> /dev/null | awk '/^Version:/ { print $2 }' | sort -u -r -V || true)"

    if [ -z "$versions" ]; then
        echo "build-windows: no source package $package; run scripts/install-windows-deps.sh" >&2
        return 1
    fi

    for version in $versions; do
        if (cd "$target" && apt-get source -q "$package=$version" > fetch.log 2>&1); then
            touch "$target/.fetched"
            return 0
        fi
        rm -rf "${target:?}"/*
    done

    echo "build-windows: could not fetch the source of $package" >&2
    return 1
}

# Cross-builds one fetched CMake project as a static library into deps/prefix.
build_dependency()
{
    local package="$1" stamp="$prefix/.$1.built"
    shift

    [ -f "$stamp" ] && return 0
    fetch_source "$package"

    local source
    source="$(find "$deps/src/$package" -mindepth 1 -maxdepth 1 -type d | head -n 1)"

    local build="$deps/build-$package" log="$deps/build-$package.log"
    rm -rf "$build"

    if ! { cmake -S "$source" -B "$build" -G Ninja \
               -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
               -DCMAKE_BUILD_TYPE=Release \
               -DCMAKE_INSTALL_PREFIX="$prefix" \
               "$@" \
           && cmake --build "$build" -j"$jobs" \
           && cmake --install "$build"; } > "$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "build-windows: building $package failed (log: $log)" >&2
        return 1
    fi

    touch "$stamp"
}

build_dependency libjpeg-turbo \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF

# Debian's libjpeg-dev also ships the internal header, which JUCE's JPEG loader includes.
[ -f "$prefix/include/jpegint.h" ] || cp "$deps/src/libjpeg-turbo"/*/jpegint.h "$prefix/include/"

build_dependency libpng1.6 \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON

source scripts/compiler-cache.sh

cmake -S . -B "$dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DNV8_WINDOWS_DEPS="$prefix" \
    -DNV8_UNITY_BUILD=ON \
    "${launcher[@]}" \
    "$@"
cmake --build "$dir" -j"$jobs"

echo "Windows plug-in: $(find "$dir" -name '*.dll' -path '*VST*' | head -n 1)"
