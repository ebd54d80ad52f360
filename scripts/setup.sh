#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh BUILD_DIR [extra cmake arguments...]
# Builds are made with clang unless a compiler is given (-DCMAKE_CXX_COMPILER=g++ works too): its
# precompiled header halves what a file costs, where GCC's gains nothing, so a whole build costs
# about 0.4 of GCC's. A sanitizing build (-DVORSEL_SANITIZE=ON) runs the tests under
# AddressSanitizer and UndefinedBehaviorSanitizer and also holds the fuzz targets (libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libpugixml-dev libplist-dev libstb-dev libcurl4-openssl-dev libfmt-dev)
build_dir=$1
shift
args=("$@")
if [[ " ${args[*]} " != *" -DCMAKE_CXX_COMPILER="* ]]; then
    args+=(-DCMAKE_CXX_COMPILER=clang++)
fi
# clang, with the sanitizer and libFuzzer runtimes the sanitizing build links.
if [[ " ${args[*]} " == *"clang"* ]]; then
    packages+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "installing: ${missing[*]}" >&2
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
fi

# Optimised, with line tables only (-g1): a backtrace or a sanitizer report names files and lines,
# and compiling costs about a fifth less than with a debugger's full view of every variable
# (-DCMAKE_BUILD_TYPE=Debug gives that).
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "${args[@]}" >&2
cmake --build "$build_dir" -j "$(nproc)" >&2
