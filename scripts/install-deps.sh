#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config mold clang-format
  libluajit2-5.1-dev lua-lpeg-dev lua-cjson-dev lua-socket-dev
  libprotobuf-dev protobuf-compiler
  libsimdjson-dev nlohmann-json3-dev
  libssl-dev zlib1g-dev libzip-dev
  libcurl4-openssl-dev libssh2-1-dev
  libstb-dev
  libfreetype-dev libfontconfig-dev fonts-noto-cjk
  libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 libsdl2-dev xvfb xdotool imagemagick
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libasio-dev
  libbullet-dev librecast-dev
  libtinygltf-dev libopenal-dev libsndfile1-dev espeak-ng vorbis-tools
  libboost-dev
  nginx-light
  openssh-server openssh-client util-linux
  python3-pyftpdlib python3-openssl openssl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
