#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
# Usage: tools/deps.sh
set -euo pipefail
pkgs=(cmake ninja-build g++ clang pkg-config libgtest-dev libgmock-dev libbenchmark-dev
      libglm-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev sqlite3
      libbullet-dev librecast-dev libcurl4-openssl-dev python3 openssl ccache lld)
# libFuzzer and the sanitizers' runtime for clang (fuzz/, the sanitizer build of CI).
pkgs+=(libclang-rt-14-dev)
# The desktop front end: window, sound and input, OpenGL, the UI, PNG files; Mesa's GL drivers
# and Xvfb draw without a display (tests, screenshots); UI texts are partly Chinese.
pkgs+=(libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libgl1-mesa-dri xvfb xauth
       fonts-wqy-microhei)
# The shaders are checked as OpenGL ES 3.0 would take them (the reference GLSL validator).
pkgs+=(glslang-tools)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
