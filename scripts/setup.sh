# Shared by scripts/run and scripts/test: installs missing Debian packages, then configures
# and builds. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VEXLO_BUILD_DIR:-$ROOT/build}"

# What the build, the tests and the benchmarks need; see the README for why each is here.
PACKAGES=(cmake ninja-build g++ libgtest-dev libbenchmark-dev qt6-base-dev qt6-svg-dev
          fonts-dejavu-core xvfb xauth
          wine wine64 gcc-mingw-w64-x86-64-win32 g++-mingw-w64-x86-64-win32)
# What only the tests need: Wine's own libraries, whose icons the icon reader must read as
# icoutils' wrestool does.
TEST_PACKAGES=(wine icoutils)
# The installation's manual pages, the Debian package and its checks.
PACKAGES+=(help2man dpkg-dev file lintian appstream desktop-file-utils ccache)

# The package's build in a folder of its own reuses the objects of the usual build.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

vexlo_install_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    # Wait for another package manager to finish instead of failing.
    local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
    "${apt[@]}" update
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
}

vexlo_configure() {
    local dir="$1"
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
    fi
}

vexlo_build() {
    vexlo_install_packages
    vexlo_configure "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$BUILD_DIR" "$@"
}
