#!/usr/bin/env bash
# One entry point for players and developers on Debian 12:
#   ./build.sh play    install what is missing, build and start the game
#   ./build.sh test    install what is missing, check the format, build and run every test
#                      (sanitizers, fuzzers, the layering check), then print the time of each
#                      step, the total and the ten slowest tests
#   ./build.sh bench   build optimised as players get it (-O2; TV_BENCH_BUILD=Release for -O3)
#                      and run the benchmarks
#   ./build.sh soak    play the optimised game at random for an hour on a private X server,
#                      with kills (TV_SOAK_MINUTES shortens it, TV_SOAK_SEED repeats a run);
#                      its log is build/soak/soak.log
#   ./build.sh soak receptions
#                      play every story and endless reception headless with the level bots
#                      over many fresh evenings, one shard a core, for evenings that do not end
#                      and guests that freeze (TV_SOAK_EVENINGS, TV_SOAK_FIRST: see
#                      tests/game/level/bot/ReceptionSoak.cpp); its logs are in
#                      build/soak-receptions
#   ./build.sh curve BASE [goals.py curve options]
#                      the long run: every story reception on 35 fresh evenings a bot of the seed
#                      set at BASE and the slowest pace at which a relaxed player passes it,
#                      each check of the design judged on resampled runs; prints the table and
#                      writes the plot, build/curve-BASE/curve.png (tools/goals/curve.py)
# Installs only packages that are missing (through sudo when not root); builds are incremental.
set -euo pipefail
cd "$(dirname "$0")"

JOBS=${TV_JOBS:-$(nproc)}
FUZZ_SECONDS=${TV_FUZZ_SECONDS:-10}
# The sanitized and optimised suites run two tests more than there are cores: their longest
# tests (the walks, the paced lessons) spend minutes waiting at a person's pace and leave their
# cores half idle. The fuzz targets run for a fixed time each, so they keep one to a core.
SUITE_JOBS=$((JOBS + 2))

# Debian packages the build, the game and the tests need.
PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libx11-dev libxtst-dev
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libvorbis-dev libogg-dev
  libcurl4-openssl-dev libfreetype-dev fonts-dejavu-core fonts-liberation2
  libarchive-dev gcab
)
# evilwm: a light window manager, for the full-screen tests with one; python3: the goal tool;
# lld: a quicker linker for the test programs.
TEST_PACKAGES=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev lld xvfb xauth evilwm python3
)

install_missing() {
  tools/debian/install_missing.sh "$@"
}

configure() { # dir, cmake options...
  local dir=$1; shift
  # A folder configured before with another compiler is configured afresh: left to itself,
  # CMake drops such a cache and with it every option given here.
  local fresh=() compiler cached
  compiler=$(printf '%s\n' "$@" | sed -n 's/^-DCMAKE_CXX_COMPILER=//p')
  if [ -n "$compiler" ] && [ -f "$dir/CMakeCache.txt" ]; then
    cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
    # The cache holds the name as given or as found on the path.
    [ "$(command -v "$cached")" = "$(command -v "$compiler")" ] || fresh=(--fresh)
  fi
  cmake "${fresh[@]}" -S . -B "$dir" -G Ninja "$@" >/dev/null
}

# Starts a private X server for the window tests unless one is already given.
start_xvfb() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
    export DISPLAY=":$n"
    # A server that another run started on the same number a moment earlier wins the race
    # and ours exits: then try the next number rather than share a server that may go away.
    for _ in $(seq 50); do
      kill -0 "$XVFB_PID" 2>/dev/null || continue 2
      [ -e "/tmp/.X11-unix/X$n" ] && return 0
      sleep 0.1
    done
  done
  echo "could not start Xvfb" >&2
  return 1
}

# Debug information is line tables only (-g1): enough for every stack trace, log and profile,
# at a fraction of the full information's compile and link time.
DEBUG_FLAGS="-g1 -O1"
RELEASE_FLAGS="-O2 -g1 -DNDEBUG"

# The configuration players build; the test command builds it with the tests as well.
configure_release() { # TV_TESTS value, other cmake options...
  local tests=$1; shift
  configure build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_TESTS="$tests" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$RELEASE_FLAGS" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$RELEASE_FLAGS" "$@"
}

cmd_play() {
  install_missing "${PACKAGES[@]}"
  configure_release OFF
  cmake --build build/release -j "$JOBS"
  exec build/release/game/FestraVask "$@"
}

cmd_test() {
  timed "packages" install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  local status=0
  # The sources as clang-format writes them (reported; the suite still runs).
  timed "format check" tools/checks/format.sh || status=1
  timed "build: sanitized" build_sanitized
  timed "build: optimised" build_optimised
  timed "build: ThreadSanitizer" build_tsan
  timed "build: fuzz" build_fuzz
  start_xvfb
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
  # Every suite runs even when one fails, so one report shows every failure.
  rm -f build/*/Testing/Temporary/LastTestsFailed.log
  suite "tests: fuzz" build/fuzz "$JOBS" || status=1
  suite "tests: sanitized" build/test "$SUITE_JOBS" || status=1
  suite "tests: optimised" build/release "$SUITE_JOBS" || status=1
  suite "tests: ThreadSanitizer" build/tsan "$JOBS" -L threads || status=1
  report_failures build/fuzz build/test build/release build/tsan
  report_timing build/fuzz build/test build/release build/tsan
  return $status
}

# The builds of the test command (each step configures, then builds; a failure ends the command).
# The sanitized, ThreadSanitizer and fuzz builds compile with clang, which takes two thirds to
# three quarters of GCC's time over the same units; the optimised build players run compiles
# with GCC, so the code meets both compilers' warnings as errors.
CLANG=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)

# The suite: one sanitized configuration that also compiles the benchmarks.
build_sanitized() {
  configure build/test "${CLANG[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$DEBUG_FLAGS" \
    -DCMAKE_C_FLAGS_DEBUG="$DEBUG_FLAGS" -DTV_SANITIZE=ON -DTV_WERROR=ON -DTV_BENCH=ON &&
    cmake --build build/test -j "$JOBS"
}

# The same suite in the optimised build players run (the game's own objects are shared), but
# for the developer tools' tests, which the sanitized suite has run. Warnings are errors here
# too; a tree that only ever played leaves them warnings.
build_optimised() {
  configure_release ON -DTV_TOOL_TESTS=OFF -DTV_WERROR=ON && cmake --build build/release -j "$JOBS"
}

# ThreadSanitizer: only the test programs that run code on several threads, and what they link.
# Its library sources compile one to a unit (TV_UNITY off), so that a source leaning on what the
# other builds' combined units lend it (an include, a neighbour's helper) fails here. The level
# and the game's composition root are linked by no threaded test and so not built (CONTRIBUTING).
build_tsan() {
  configure build/tsan "${CLANG[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$DEBUG_FLAGS" \
    -DCMAKE_C_FLAGS_DEBUG="$DEBUG_FLAGS" -DTV_TSAN=ON -DTV_WERROR=ON -DTV_UNITY=OFF &&
    cmake --build build/tsan -j "$JOBS" --target threaded_tests
}

# Fuzz targets: clang with libFuzzer, each run briefly as a test.
build_fuzz() {
  configure build/fuzz "${CLANG[@]}" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="$DEBUG_FLAGS" -DCMAKE_C_FLAGS_DEBUG="$DEBUG_FLAGS" \
    -DTV_FUZZ=ON -DTV_FUZZ_SECONDS="$FUZZ_SECONDS" &&
    cmake --build build/fuzz -j "$JOBS"
}

# Per-step timing, printed at the end of the test command: wall time and the CPU time (user and
# system) of everything the step ran, so that a run on a loaded machine still shows what the
# steps cost (on N quiet cores a step takes at least its CPU time over N).
TIMING=()
START=$EPOCHREALTIME

# CPU seconds (user, system) of this shell's finished child processes so far: the children's
# fields of its /proc entry (in clock ticks), which count every process each child waited for.
child_cpu() {
  awk -v hz="$(getconf CLK_TCK)" '{ printf "%.2f %.2f\n", $16 / hz, $17 / hz }' "/proc/$$/stat"
}

timed() { # label, command...
  local label=$1; shift
  local t0 c0 c1 rc=0
  t0=$EPOCHREALTIME
  c0=$(child_cpu)
  "$@" || rc=$?
  c1=$(child_cpu)
  TIMING+=("$label|$(awk -v a="$t0" -v b="$EPOCHREALTIME" -v c="$c0" -v d="$c1" 'BEGIN {
    split(c, x, " "); split(d, y, " ")
    printf "%.1f|%.1f|%.1f", b - a, y[1] - x[1], y[2] - x[2] }')")
  return $rc
}

# Runs one CTest suite, timed, keeping its output for the slowest tests of the report.
suite() { # label, build dir, parallel tests, ctest options...
  local label=$1 dir=$2; shift 2
  timed "$label" run_ctest "$dir" "$@"
}

run_ctest() { # build dir, parallel tests, ctest options...
  local dir=$1 jobs=$2; shift 2
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure "$@" 2>&1 | tee "$dir/ctest-output.log"
}

report_timing() { # build dirs whose suites ran
  local dir
  echo
  echo "== timing (minutes: wall, CPU user, CPU system)"
  printf '%s\n' "${TIMING[@]}" | awk -F'|' '{
      printf "%-24s %7.1f %7.1f %7.1f\n", $1, $2 / 60, $3 / 60, $4 / 60
      w += $2; u += $3; s += $4 }
    END { printf "%-24s %7.1f %7.1f %7.1f\n", "steps together", w / 60, u / 60, s / 60 }'
  awk -v a="$START" -v b="$EPOCHREALTIME" 'BEGIN { printf "%-24s %7.1f\n", "total", (b - a) / 60 }'
  echo "== the ten slowest tests (seconds)"
  # awk rather than head: it reads every line, so no broken pipe fails the command.
  for dir in "$@"; do
    [ -f "$dir/ctest-output.log" ] || continue
    # "  3/120 Test  #7: Suite.Case ........   Passed    1.23 sec"
    awk -v d="$dir" '/ Test +#[0-9]+: / && $NF == "sec" {
      for (i = 1; i <= NF; i++) if ($i ~ /^#[0-9]+:$/) break
      printf "%8.1f  %s %s\n", $(NF-1), d, $(i+1) }' "$dir/ctest-output.log"
  done | sort -rn | awk 'NR <= 10'
}

# Names every failed test of the suites last, where a log's tail shows it.
report_failures() {
  local dir log
  for dir in "$@"; do
    log=$dir/Testing/Temporary/LastTestsFailed.log
    if [ -s "$log" ]; then sed "s|^|failed in $dir: |" "$log"; fi
  done
  return 0
}

# What only the benchmarks compare against: pixman (the reference of the particle drawing and
# the rotated sprites).
BENCH_PACKAGES=(libpixman-1-dev)

cmd_bench() {
  install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
  configure build/bench -DCMAKE_BUILD_TYPE="${TV_BENCH_BUILD:-RelWithDebInfo}" -DTV_TESTS=OFF \
    -DTV_BENCH=ON
  cmake --build build/bench -j "$JOBS"
  for b in build/bench/bench/*_bench; do echo "== $b"; "$b" "$@"; done
}

# What only the long run needs: its plot.
CURVE_PACKAGES=(python3-matplotlib)

cmd_curve() {
  [ $# -ge 1 ] || { echo "usage: $0 curve BASE [goals.py curve options]" >&2; return 2; }
  install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${CURVE_PACKAGES[@]}"
  configure_release ON
  cmake --build build/release -j "$JOBS" --target level_reception_tests
  # Debian's own interpreter, whose packages the plot uses.
  /usr/bin/python3 tools/goals/goals.py curve "$1" "build/curve-$1" -j "$JOBS" "${@:2}"
}

cmd_soak() {
  install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  configure_release ON
  if [ "${1:-}" = receptions ]; then
    soak_receptions
    return
  fi
  cmake --build build/release -j "$JOBS" --target FestraVask game_soak
  rm -rf build/soak
  build/release/tests/game/main/game_soak "$PWD/build/release/game/FestraVask" build/soak
}

# The receptions' soak in JOBS shards (the receptions dealt out among them), then the sum of
# their figures and every fault they found.
soak_receptions() {
  local dir=build/soak-receptions i status=0
  cmake --build build/release -j "$JOBS" --target reception_soak
  rm -rf "$dir" && mkdir -p "$dir"
  for i in $(seq 0 $((JOBS - 1))); do
    GTEST_TOTAL_SHARDS=$JOBS GTEST_SHARD_INDEX=$i build/release/tests/game/level/reception_soak \
      >"$dir/shard$i.log" 2>&1 &
  done
  for i in $(seq 0 $((JOBS - 1))); do wait -n || status=1; done
  grep -h -E '^(NOT STARTED|NOT ENDED|FROZEN) ' "$dir"/shard*.log || true
  awk '/^soak / { e += $3; n += $5; f += $8; r++ }
    END { printf "%d receptions, %d evenings, %d not ended, %d frozen guests\n", r, e, n, f }' \
    "$dir"/shard*.log
  return $status
}

case "${1:-}" in
  play) shift; cmd_play "$@" ;;
  test) shift; cmd_test "$@" ;;
  bench) shift; cmd_bench "$@" ;;
  soak) shift; cmd_soak "$@" ;;
  curve) shift; cmd_curve "$@" ;;
  *) echo "usage: $0 play|test|bench|soak [receptions]|curve BASE" >&2; exit 2 ;;
esac
