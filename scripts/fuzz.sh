#!/usr/bin/env bash
# Builds the fuzz targets when needed (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer;
# build dir build-fuzz) and runs one of them on its corpus.
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   scripts/fuzz.sh --all SECONDS     every target in turn, with a summary (what CI runs)
#   scripts/fuzz.sh --list
# The corpus grows in build-fuzz/corpus/TARGET and is seeded from the fixtures and the content on each run
# (scripts/fuzz-seeds.py). A crash or a failed property writes its input to build-fuzz/findings/TARGET/
# and fails the run: make it a fixture under tests/fixtures/fuzz/TARGET/ with a unit test, then mend it.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(string_compress title_data catalog profile answers preferences assets stage_compressor)

usage() {
    echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...] | --all SECONDS | --list" >&2
    echo "targets: ${targets[*]}" >&2
    exit 2
}

build() {
    bash scripts/setup.sh --fuzz >/dev/null
}

# Runs one target; prints "TARGET executions result".
run() {
    local target=$1 seconds=$2
    shift 2
    local corpus=build-fuzz/corpus/$target findings=build-fuzz/findings/$target log=build-fuzz/logs/$target.log
    mkdir -p "$corpus" "$findings" build-fuzz/logs
    python3 scripts/fuzz-seeds.py "$target" "$corpus" >/dev/null
    local status=0
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
        "build-fuzz/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$@" >"$log" 2>&1 || status=$?
    local executions
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ "$status" -eq 0 ]; then
        echo "$target ${executions:-?} ok"
    else
        echo "$target ${executions:-?} FAILED (status $status; log $log, input in $findings/)"
        grep -m 5 -E "ERROR: |runtime error|property failed|SUMMARY" "$log" >&2 || tail -n 20 "$log" >&2
    fi
    return "$status"
}

[ $# -ge 1 ] || usage
case $1 in
    --list) printf '%s\n' "${targets[@]}" ;;
    --all)
        [ $# -eq 2 ] || usage
        build
        failed=0
        for target in "${targets[@]}"; do run "$target" "$2" || failed=1; done
        exit "$failed"
        ;;
    *)
        [ $# -ge 2 ] || usage
        [[ " ${targets[*]} " == *" $1 "* ]] || usage
        build
        target=$1 seconds=$2
        shift 2
        run "$target" "$seconds" "$@"
        ;;
esac
