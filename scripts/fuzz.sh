#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang (installed when missing) in build-fuzz and runs each
# for SECONDS (default 60), starting from the seeds in tests/fuzz/seeds (texts of the tests' fixtures) and,
# when the normal build has the stand-in service, its live replies. Not part of CI, which only reads each
# harness's seeds once (the ordinary build's fuzz_<name> tests): run it after changing a parser. Findings
# (crash-*, leak-*, timeout-*) are left in build-fuzz/findings/<harness>/.
# clang warns where the project compiler does not: warnings do not fail this build.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

if ! command -v clang++ >/dev/null; then
    if [ "$(id -u)" = 0 ]; then apt-get install -y clang; else sudo apt-get install -y clang; fi
fi

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
dir=build-fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON -DQV_WERROR=OFF -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF >/dev/null
harnesses=()
for source in tests/fuzz/fuzz_*.cpp; do
    harnesses+=("$(basename "$source" .cpp)")
done
cmake --build "$dir" -j "${QV_JOBS:-3}" --target "${harnesses[@]}"

# Live replies of the stand-in, the service the integration tests run against.
corpus="$dir/corpus"
standin=build/tools/standin-service/standin-service
if [ -x "$standin" ] && command -v curl >/dev/null; then
    mkdir -p "$corpus/history_reply" "$corpus/intraday_trades" "$corpus/ticker_list"
    portfile=$(mktemp)
    "$standin" --port 0 --seed 7 --speed 0 >"$portfile" &
    service=$!
    trap 'kill "$service" 2>/dev/null || true; rm -f "$portfile"' EXIT
    for _ in $(seq 50); do [ -s "$portfile" ] && break; sleep 0.1; done
    root="http://127.0.0.1:$(head -n1 "$portfile")/v4.0"
    jar=$(mktemp)
    post() { curl -s -b "$jar" -c "$jar" --data "$2" "$root/$1"; }
    post login.php "user=demo&password=demo&verzio=4.1.0.1&prog=quorvel&partner=0" >/dev/null
    post tickerlist.php "prog=quorvel" >"$corpus/ticker_list/standin"
    post intraday.php "prog=quorvel&position=0" >"$corpus/intraday_trades/standin"
    for type in 7:daily 4:15 0:intraday 8:daily; do
        { printf "\\x$(printf %02x "${type%%:*}")"
          post getdata.php "id=10&type=${type#*:}&from=$(date -d '-40 days' +%F)&to=$(date +%F) 23:59:59&prog=quorvel"
        } >"$corpus/history_reply/standin-${type%%:*}"
    done
    rm -f "$jar"
    kill "$service" 2>/dev/null || true
fi

findings=0
echo "harness seconds runs result"
for harness in "${harnesses[@]}"; do
    name=${harness#fuzz_}
    mkdir -p "$corpus/$name" "$dir/findings/$name"
    seeds=()
    [ -d "tests/fuzz/seeds/$name" ] && seeds=("tests/fuzz/seeds/$name")
    log="$dir/findings/$name/run.log"
    status=clean
    if ! "$dir/tests/fuzz/$harness" -max_total_time="$seconds" -timeout=10 -max_len=32768 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$dir/findings/$name/" "$corpus/$name" "${seeds[@]}" >"$log" 2>&1; then
        status="FINDING (see $log)"
        findings=$((findings + 1))
    fi
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
    [ -z "$runs" ] && runs=$(grep -Eo '#[0-9]+' "$log" | tail -n1 | tr -d '#')
    echo "$harness $seconds ${runs:-?} $status"
done
[ "$findings" = 0 ]
