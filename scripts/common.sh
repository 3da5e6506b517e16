# Shared by scripts/run and scripts/test: installs the Debian packages of
# scripts/packages.txt that are missing, and sets up the compiler cache.
set -euo pipefail

ZELK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Builds: the compilers and linkers ask the kernel for huge pages for their
# heap (where it offers them on request): far fewer page faults and address
# translation misses, about a fifth less processor time for a compile on a
# virtual machine. Only the build gets it, not the programs and tests run.
zelk_build() {
    GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1" cmake --build "$@"
}

zelk_install_packages() {
    local wanted missing=()
    wanted=$(grep -v '^\s*#' "$ZELK_ROOT/scripts/packages.txt" | grep -v '^\s*$')
    for pkg in $wanted; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

zelk_setup_ccache() {
    if command -v ccache >/dev/null 2>&1; then
        export CCACHE_BASEDIR="$ZELK_ROOT"
        export CCACHE_NOHASHDIR=1
        export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
        export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
    fi
}
