#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; does nothing when all are present.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config clang-format clang-14 libclang-rt-14-dev
    libc++-14-dev libc++abi-14-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    libfontconfig-dev fonts-dejavu-core fonts-roboto-unhinted fonts-wqy-microhei fonttools
    nlohmann-json3-dev libsqlite3-dev libfmt-dev libcurl4-openssl-dev libgif-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool xclip python3 imagemagick
    help2man desktop-file-utils appstream lintian ccache iproute2
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
