#!/bin/bash
# Prepares a Debian machine for building and testing Tarvimo.
#
#   1. Installs the tools that are missing (apt, as root or through sudo).
#   2. Builds the Windows libraries once per machine into the cache folder
#      ${TARVIMO_DEPS:-/opt/tarvimo-deps} with the mingw-w64 cross compiler:
#        Scintilla and Lexilla (from the scite source package), PCRE2 with
#        16-bit code units, pugixml sources, Google Benchmark, GoogleTest.
#   3. Initialises a Wine prefix in the cache (${TARVIMO_DEPS}/wine).
#
# Every step leaves a stamp, so a second run does nothing and takes a moment.
# Delete the cache folder (or one stamp in it) to build again.
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DEPS=${TARVIMO_DEPS:-/opt/tarvimo-deps}
JOBS=$(nproc)
# Raise when a recipe below changes, so caches built by an older one rebuild.
RECIPE=2

log() { printf '[setup] %s\n' "$*" >&2; }
die() { printf '[setup] error: %s\n' "$*" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
elif command -v sudo >/dev/null; then
    SUDO=(sudo)
else
    SUDO=()
fi

# ---------------------------------------------------------------------------
# Packages
# ---------------------------------------------------------------------------
PACKAGES=(
    cmake ninja-build make pkg-config python3 git ca-certificates xz-utils
    g++ googletest libgtest-dev libgmock-dev libbenchmark-dev libpcre2-dev
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64 xvfb xauth x11-utils libgl1-mesa-dri libglx-mesa0 mesa-utils
    dpkg-dev imagemagick
)
APT_UPDATED=0

apt_update_once() {
    if [ "$APT_UPDATED" -eq 0 ]; then
        log "apt-get update"
        "${SUDO[@]}" apt-get update -qq
        APT_UPDATED=1
    fi
}

missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
    done
}

install_packages() {
    local missing
    mapfile -t missing < <(missing_packages "${PACKAGES[@]}")
    [ "${#missing[@]}" -eq 0 ] && return 0
    [ "$(id -u)" -eq 0 ] || [ "${#SUDO[@]}" -gt 0 ] || die "missing packages (${missing[*]}) and no root to install them"
    apt_update_once
    log "installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt-get source needs source entries; derive them from the machine's own
# binary entries so no mirror is named here.
ensure_deb_src() {
    local srcdir=/etc/apt/sources.list.d
    if grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list "$srcdir"; then
        return 0
    fi
    log "adding source entries for apt-get source"
    local f
    for f in "$srcdir"/*.sources; do
        [ -e "$f" ] || continue
        # Only the distribution's own entries: others may not serve sources.
        grep -qs 'debian-archive-keyring' "$f" || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$f" | "${SUDO[@]}" tee "$srcdir/tarvimo-src-$(basename "$f")" >/dev/null
    done
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list | sed -E 's/^([[:space:]]*)deb /\1deb-src /' |
            "${SUDO[@]}" tee "$srcdir/tarvimo-src.list" >/dev/null || true
    fi
    APT_UPDATED=0
}

# ---------------------------------------------------------------------------
# Windows libraries
# ---------------------------------------------------------------------------
WORK=$DEPS/work
STAMPS=$DEPS/stamps
CROSS=x86_64-w64-mingw32
TOOLCHAIN=$REPO/cmake/mingw-w64.cmake

CHANGED=0
FRESH_PREFIX=0
done_stamp() { [ -f "$STAMPS/$1-r$RECIPE" ]; }
mark_done() { mkdir -p "$STAMPS"; : >"$STAMPS/$1-r$RECIPE"; CHANGED=1; }

# fetch_source PACKAGE[/SUITE] -> prints the unpacked folder
fetch_source() {
    local spec=$1 name=${1%%/*} dir
    dir=$(find "$WORK/src" -maxdepth 1 -type d -name "$name-[0-9]*" 2>/dev/null | head -n1)
    if [ -z "$dir" ]; then
        mkdir -p "$WORK/src"
        log "fetching source package $spec"
        (cd "$WORK/src" && apt-get source -o APT::Sandbox::User=root --download-only -qq "$spec" >/dev/null 2>&1) || {
            ensure_deb_src
            apt_update_once
            (cd "$WORK/src" && apt-get source -o APT::Sandbox::User=root --download-only -qq "$spec" >/dev/null) ||
                die "apt-get source $spec failed"
        }
        (cd "$WORK/src" && dpkg-source --no-check -x "$(ls "$name"_*.dsc | head -n1)" >/dev/null)
        dir=$(find "$WORK/src" -maxdepth 1 -type d -name "$name-[0-9]*" | head -n1)
    fi
    [ -n "$dir" ] || die "no source folder for $spec"
    echo "$dir"
}

cmake_cross() { # SOURCE BUILD [ARGS...]
    local src=$1 build=$2
    shift 2
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DTARVIMO_WIN32_DEFINES=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$DEPS" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
        { tail -n 30 "$build.log" >&2; die "configuring $(basename "$build") failed (see $build.log)"; }
    cmake --build "$build" -j "$JOBS" >>"$build.log" 2>&1 &&
        cmake --install "$build" >>"$build.log" 2>&1 ||
        { tail -n 30 "$build.log" >&2; die "building $(basename "$build") failed (see $build.log)"; }
}

build_scintilla_lexilla() {
    done_stamp scintilla && return 0
    local src
    src=$(fetch_source scite)
    log "building Scintilla and Lexilla ($(cat "$src/scintilla/version.txt"), $(cat "$src/lexilla/version.txt"))"
    local tools=(CXX=$CROSS-g++-posix AR=$CROSS-ar RANLIB=$CROSS-ranlib WINDRES=$CROSS-windres)
    make -C "$src/scintilla/win32" -j "$JOBS" "${tools[@]}" ../bin/libscintilla.a >"$WORK/scintilla.log" 2>&1 ||
        { tail -n 30 "$WORK/scintilla.log" >&2; die "building Scintilla failed"; }
    # Linked statically into a plug-in, Lexilla must not export its entry
    # points from the plug-in's DLL: the host takes a DLL that exports
    # GetLexerCount for a lexer plug-in.
    sed -i 's/#define EXPORT_FUNCTION __declspec(dllexport)/#define EXPORT_FUNCTION/' "$src/lexilla/src/Lexilla.cxx"
    make -C "$src/lexilla/src" -j "$JOBS" "${tools[@]}" ../bin/liblexilla.a >"$WORK/lexilla.log" 2>&1 ||
        { tail -n 30 "$WORK/lexilla.log" >&2; die "building Lexilla failed"; }
    mkdir -p "$DEPS/lib" "$DEPS/include"
    cp "$src/scintilla/bin/libscintilla.a" "$src/lexilla/bin/liblexilla.a" "$DEPS/lib/"
    cp "$src/scintilla/include/"*.h "$src/lexilla/include/"*.h "$DEPS/include/"
    cp "$src/scintilla/include/"*.iface "$src/lexilla/include/"*.iface "$DEPS/include/" 2>/dev/null || true
    cat "$src/scintilla/version.txt" >"$DEPS/lib/scintilla.version"
    cat "$src/lexilla/version.txt" >"$DEPS/lib/lexilla.version"
    mark_done scintilla
}

build_pcre2() {
    done_stamp pcre2 && return 0
    local codename src
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    # The security suite's copy has been seen to lack a file; the release
    # suite's works.
    src=$(fetch_source "pcre2${codename:+/$codename}")
    log "building PCRE2-16 ($(basename "$src"))"
    cmake_cross "$src" "$WORK/pcre2-build" -DPCRE2_BUILD_PCRE2_8=OFF -DPCRE2_BUILD_PCRE2_16=ON \
        -DPCRE2_BUILD_PCRE2_32=OFF -DPCRE2_SUPPORT_JIT=ON -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF \
        -DPCRE2_SUPPORT_LIBBZ2=OFF -DPCRE2_SUPPORT_LIBZ=OFF -DPCRE2_SUPPORT_LIBEDIT=OFF -DPCRE2_SUPPORT_LIBREADLINE=OFF
    mark_done pcre2
}

build_pugixml() {
    done_stamp pugixml && return 0
    local src
    src=$(fetch_source pugixml)
    log "copying pugixml sources ($(basename "$src"))"
    mkdir -p "$DEPS/src/pugixml"
    cp "$src/src/pugixml.cpp" "$src/src/pugixml.hpp" "$src/src/pugiconfig.hpp" "$DEPS/src/pugixml/"
    basename "$src" | sed "s/^pugixml-//" >"$DEPS/src/pugixml/version"
    mark_done pugixml
}

build_benchmark() {
    done_stamp benchmark && return 0
    local src version
    src=$(fetch_source benchmark)
    version=$(basename "$src" | sed 's/^benchmark-//')
    log "building Google Benchmark $version"
    # Debian's patch takes the version from git; feature checks cannot run
    # when cross-compiling, so their answers are given here.
    cmake_cross "$src" "$WORK/benchmark-build" -DGIT_VERSION="$version" -DRUN_HAVE_STD_REGEX=0 \
        -DRUN_HAVE_POSIX_REGEX=0 -DRUN_HAVE_GNU_POSIX_REGEX=0 -DRUN_HAVE_STEADY_CLOCK=0 \
        -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
        -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_INSTALL_DOCS=OFF
    mark_done benchmark
}

build_googletest() {
    done_stamp googletest && return 0
    local src=/usr/src/googletest
    [ -f "$src/CMakeLists.txt" ] || die "$src is missing (package googletest)"
    log "building GoogleTest $(dpkg-query -W -f='${Version}' googletest)"
    # On Windows GoogleTest uses the system's own threads and locks.
    cmake_cross "$src" "$WORK/googletest-build" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON
    mark_done googletest
}

wine_env() {
    export WINEPREFIX=$DEPS/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Wine's background processes inherit open descriptors: keep them off
    # any pipe a caller may be reading.
    wineserver -p5 </dev/null >/dev/null 2>&1 || true
}

init_wine_prefix() {
    done_stamp wine && return 0
    log "initialising the Wine prefix $DEPS/wine"
    wine_env
    mkdir -p "$WINEPREFIX"
    DISPLAY= wine wineboot -i </dev/null >/dev/null 2>&1 || die "wineboot failed"
    FRESH_PREFIX=1
    mark_done wine
}

configure_wine_prefix() {
    done_stamp wine-config && return 0
    log "configuring the Wine prefix"
    wine_env
    # A crash prints a backtrace and ends the program instead of waiting in
    # the debugger's dialog; programs see Windows 10, as users have.
    DISPLAY= wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        </dev/null >/dev/null 2>&1 || die "configuring the crash dialog failed"
    DISPLAY= wine winecfg -v win10 </dev/null >/dev/null 2>&1 || die "setting the Windows version failed"
    # A prefix made just now serves nobody else yet: let its server write the
    # registry and end, so that the first test starts Wine afresh.
    if [ "$FRESH_PREFIX" -eq 1 ]; then
        timeout 60 wineserver -w </dev/null >/dev/null 2>&1 || true
    fi
    mark_done wine-config
}

main() {
    local start=$SECONDS
    install_packages
    command -v $CROSS-g++-posix >/dev/null || die "$CROSS-g++-posix is missing"
    if [ ! -d "$DEPS" ] && ! mkdir -p "$DEPS" 2>/dev/null; then
        "${SUDO[@]}" mkdir -p "$DEPS"
        "${SUDO[@]}" chown "$(id -u):$(id -g)" "$DEPS"
    fi
    mkdir -p "$WORK"
    build_scintilla_lexilla
    build_pcre2
    build_pugixml
    build_benchmark
    build_googletest
    init_wine_prefix
    configure_wine_prefix
    if [ "$CHANGED" -eq 0 ] && [ -f "$DEPS/READY" ]; then
        log "dependencies ready in $DEPS"
        return 0
    fi
    {
        echo "scintilla $(cat "$DEPS/lib/scintilla.version")"
        echo "lexilla $(cat "$DEPS/lib/lexilla.version")"
        echo "pugixml $(cat "$DEPS/src/pugixml/version")"
        find "$WORK/src" -maxdepth 1 -type d \( -name 'pcre2-*' -o -name 'benchmark-*' \) -printf '%f\n' | sed 's/-/ /' | sort
        echo "googletest $(dpkg-query -W -f='${Version}' googletest)"
        echo "compiler $($CROSS-g++-posix --version | head -n1)"
    } >"$DEPS/READY.new"
    mv "$DEPS/READY.new" "$DEPS/READY"
    log "dependencies ready in $DEPS ($((SECONDS - start)) s)"
}

main "$@"
