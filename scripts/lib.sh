# Shared by the scripts: install what is missing, then configure and build.
# shellcheck shell=bash

VELMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELMORA_BUILD="${VELMORA_BUILD:-$VELMORA_ROOT/build}"
# The build's parallel jobs; all cores unless set.
VELMORA_JOBS="${VELMORA_JOBS:-$(nproc)}"

velmora_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-webengine-dev libgl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    fonts-noto-cjk fonts-liberation2
    clang libclang-rt-14-dev clang-format clang-tidy
)

velmora_install_deps() {
    local missing=()
    local p
    for p in "${velmora_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# velmora_build [CMAKE_OPTION...]: configures and builds everything.
velmora_build() {
    cmake -S "$VELMORA_ROOT" -B "$VELMORA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$VELMORA_BUILD" --parallel "$VELMORA_JOBS"
}

# velmora_build_targets TARGET...: configures with the options the build folder has, builds those only.
velmora_build_targets() {
    cmake -S "$VELMORA_ROOT" -B "$VELMORA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build "$VELMORA_BUILD" --parallel "$VELMORA_JOBS" --target "$@"
}

# What the sanitizers report and ignore; suppressions name third-party code only.
velmora_sanitizer_env() {
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$VELMORA_ROOT/.ci/ubsan.supp"
    export LSAN_OPTIONS="suppressions=$VELMORA_ROOT/.ci/lsan.supp:print_suppressions=0"
}
