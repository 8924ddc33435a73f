#!/usr/bin/env bash
# The arm64 build, from one command: installs what is missing, cross-compiles the game, its tests
# and benchmarks for aarch64-linux-gnu with clang into build-arm64/, and runs them under
# qemu-aarch64.
# Usage: tools/arm64.sh [all|deps|build|test|play|replay|ci] [ctest arguments...]
#   all     (the default) deps, build, the headless test suite, a level-1 autopilot match and
#           the replay check both ways
#   test    the headless suite under qemu (window tests excluded: see the README)
#   play    a level-1 autopilot match, played to its result
#   replay  recordings made on each machine replayed on the other (needs build/ for x86-64)
#   ci      build, the replay check and a short part of the suite (what .ci/run runs)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${ZF_ARM64_BUILD:-$root/build-arm64}
jobs=${ZF_JOBS:-$(nproc)}
step=${1:-all}
[ $# -gt 0 ] && shift

deps() {
  local arm=(libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libbullet-dev librecast-dev
             libcurl4-openssl-dev libsdl2-dev libepoxy-dev libimgui-dev libstb-dev)
  local pkgs=(binutils-aarch64-linux-gnu libstdc++-12-dev-arm64-cross qemu-user clang lld file
              cmake ninja-build pkg-config ccache python3 openssl libglm-dev nlohmann-json3-dev
              libcli11-dev xz-utils)
  pkgs+=("${arm[@]/%/:arm64}")
  local missing=() p sudo=""
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
      --no-install-recommends "${missing[@]}"
  fi
  sources
}

# The Debian sources of Bullet and Recast/Detour, the same versions as the packages, into
# $out/third_party (see cmake/backends.cmake for why they are compiled here).
sources() {
  local dir=$out/third_party
  [ -f "$dir/bullet/src/btBulletDynamicsAll.cpp" ] && [ -d "$dir/recastnavigation/Detour" ] && return
  local apt=$dir/apt
  mkdir -p "$apt/lists/partial"
  # The archive this machine's packages come from, its source side.
  local uri codename
  # Either file may be missing; a pipeline that finds nothing must not end the script.
  uri=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list /etc/apt/sources.list \
          2>/dev/null | grep -E '^(URIs:|deb )' | grep -oE 'https?://[^ ]+' | grep -v security |
          sed -n 1p || true)
  [ -n "$uri" ] || { echo "arm64: no Debian archive found in /etc/apt" >&2; exit 1; }
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $codename main" \
    >"$apt/sources.list"
  local opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
              -o Dir::State::Lists="$apt/lists" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update -qq
  local name version
  for name in bullet recastnavigation; do
    version=$(dpkg-query -W -f='${source:Version}' "lib$( [ $name = bullet ] && echo bullet || echo recast)-dev:arm64")
    (cd "$apt" && apt-get "${opts[@]}" source --download-only -qq "$name=$version")
    rm -rf "${dir:?}/$name" && mkdir -p "$dir/$name"
    tar -xf "$apt"/${name}_*.orig.tar.* -C "$dir/$name" --strip-components=1
  done
}

build() {
  local t0=$SECONDS
  cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
    -DZF_THIRD_PARTY_SRC="$out/third_party" >/dev/null
  cmake --build "$out" --parallel "$jobs" "$@"
  file "$out/src/app/zonefall"
  echo "arm64 build: $((SECONDS - t0)) s"
}

# The window tests (platform_desktop_tests) would need an arm64 Mesa drawing in software under
# emulation; they run on x86-64.
suite() {
  local t0=$SECONDS
  (cd "$out" && ZF_TEST_TIME_SCALE=10 ctest --output-on-failure --parallel "$jobs" --timeout 1200 \
    -LE platform_desktop_tests -E platform_desktop "$@")
  echo "arm64 tests: $((SECONDS - t0)) s"
}

# CI's part: the programs of a short subset (bit-exact math, physics, navigation and its cache,
# animation, replays and the scripted fight), then those tests.
ci_targets=(zonefall core_math_tests core_physics_tests core_nav_tests core_anim_tests app_tests
            ai_tests)
ci_tests='^(TrigTest|EulerTest|QuatSlerpTest|RigidbodyTest|ContactTest|NavMeshTest|NavCacheTest|TwoBoneIKTest|ReplayTest|StateChecksumTest|FightScenarioTest)\.'


# Watched through the console until the result, as tools/bot_winrate.py does for any program.
play() {
  local t0=$SECONDS result
  result=$(python3 tools/bot_winrate.py --levels 1 --seeds 1 --jobs 1 --limit 300 \
             --program "$out/zonefall-run")
  echo "$result"
  grep -q '^| 1 | 1/1 ' <<<"$result"
  echo "arm64 level-1 autopilot match: won, $((SECONDS - t0)) s"
}

replay() {
  python3 tools/replay_across.py --x86 "$root/build/src/app/zonefall" --arm64 "$out/zonefall-run" "$@"
}

case $step in
  all) deps; build; suite "$@"; play; replay ;;
  deps) deps ;;
  build) deps; build ;;
  test) suite "$@" ;;
  play) play ;;
  replay) replay "$@" ;;
  ci) deps; build --target "${ci_targets[@]}"; replay; suite -R "$ci_tests" ;;
  *) echo "unknown step: $step (all, deps, build, test, play, replay, ci)" >&2; exit 2 ;;
esac
