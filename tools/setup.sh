#!/usr/bin/env bash
# The project's two entry points on a fresh machine:
#   tools/setup.sh game   installs what is needed, builds the release and runs the game's main job
#   tools/setup.sh test   installs what is needed, builds with sanitizers and runs every test
set -uo pipefail

mode=${1:-}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
# Compiler cache hits across clones of the tree: paths are hashed relative to the root.
export CCACHE_BASEDIR="$root"

bash "$root/tools/install-deps.sh" || exit 1

case "$mode" in
  game)
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVANT_BUILD_TESTS=OFF -DVANT_BUILD_BENCH=OFF || exit 1
    cmake --build "$root/build/release" -j "$jobs" || exit 1
    # The game's base folder is the parent of the working directory: from build/ that is the root,
    # with config/ and data/. The shipped settings run unattended into the gameplay state of the
    # sandbox mission; once the log shows a logic step (or after two minutes at most) the game is
    # asked to quit with SIGTERM, as a service manager would, and ends normally.
    cd "$root/build" || exit 1
    if [ -t 0 ]; then exec </dev/null; fi
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    # Line-buffered, so that the log shows each line as it is written.
    stdbuf -oL release/bin/marrowlance_win_release video_mode=1920x1080:32 > >(tee "$log") 2>&1 &
    pid=$!
    for _ in $(seq 1 600); do
      kill -0 "$pid" 2>/dev/null || break
      if grep -q "Logic time:" "$log"; then sleep 1; break; fi
      sleep 0.2
    done
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    sleep 0.2
    echo "marrowlance_win_release exit status: $status"
    exit $status
    ;;
  test)
    start=$(date +%s)
    # Line tables are all that stack traces and sanitizer reports need; full debug information
    # makes the test programs slow to link and to start.
    cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DVANT_SANITIZE=ON -DVANT_BUILD_BENCH=OFF \
      -DVANT_MEASURE_BUILD=ON || exit 1
    cmake --build "$root/build/test" -j "$jobs" || exit 1
    built=$(date +%s)
    bash "$root/tools/build-cost.sh" "$root/build/test" 10 || true
    mkdir -p "$root/build/test/test_tmp"
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
      ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" --timeout 900
    rc=$?
    done_at=$(date +%s)
    echo "build time: $((built - start)) s, test time: $((done_at - built)) s"
    echo "CPU time of this command (user, system; the shell's, then its children's):"
    times
    exit $rc
    ;;
  *)
    echo "usage: tools/setup.sh game|test" >&2
    exit 2
    ;;
esac
