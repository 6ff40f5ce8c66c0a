#!/usr/bin/env bash
# Installs every Debian package Quorvel needs to build, run and test.
# Idempotent and quiet when everything is already there; otherwise it names what it installs and shows apt's
# progress, since a first install takes several minutes.
set -euo pipefail

PACKAGES=(
    # toolchain
    build-essential g++ cmake ninja-build ccache git pkg-config clang-format
    # libraries
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
    libpugixml-dev libjpeg62-turbo-dev libgif-dev qtkeychain-qt6-dev
    libcpp-httplib-dev libssl-dev zlib1g-dev
    # the X server's focus reports, read from Qt's X11 platform, and a drop-down window's hints to the window manager
    libxcb1-dev
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev
    tinyproxy gnome-keyring dbus dbus-x11 libsecret-tools
    # running, looking
    xvfb x11-apps imagemagick xauth libxcb-cursor0 qt6-qpa-plugins
    qt6-translations-l10n
    # fonts metric-compatible with the Windows fonts the program names (fonts-wine: Tahoma), or narrower
    fonts-liberation fonts-dejavu-core fonts-dejavu-extra fonts-wine
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Quorvel needs ${#missing[@]} Debian packages that are not installed:"
echo "${missing[*]}" | fold -s -w 100 | sed 's/^/    /'
echo "Updating the package lists..."
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
echo "Installing (with what they depend on; this can take several minutes on a fresh machine)..."
$SUDO apt-get install -y --no-install-recommends -o Dpkg::Progress-Fancy=0 "${missing[@]}"
echo "Installed: ${missing[*]}"
