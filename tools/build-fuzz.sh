#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and AddressSanitizer into build/fuzz.
# Run one with: build/fuzz/fuzz/fuzz_<name> fuzz/corpus/<name> -max_total_time=60
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/install-deps.sh"
if ! command -v clang++ >/dev/null; then
  sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi
cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_CXX_COMPILER=clang++ -DVANT_SANITIZE=ON -DVANT_FUZZ=ON -DVANT_BUILD_TESTS=OFF -DVANT_BUILD_BENCH=OFF
cmake --build "$root/build/fuzz" -j "$(nproc)"
