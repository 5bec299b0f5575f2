#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under ASan and UBSan in build-fuzz/
# (KPZ_FUZZ_BUILD names another folder; the main build stays in build/) and runs each
# for the given number of seconds.
#   scripts/fuzz.sh [SECONDS_PER_TARGET [TARGET...]]      default: 60 seconds, every target
# Corpora grow in build-fuzz/corpus/<target>/ from seeds taken from data/ and the test
# fixtures; an input that breaks a promise or trips a sanitizer lands in
# build-fuzz/findings/<target>/ and the script ends with exit code 1. So does an input
# that takes longer than KPZ_FUZZ_TIMEOUT seconds (default 10), more than
# KPZ_FUZZ_RSS_MB megabytes of memory (default 1024) or a single allocation above
# KPZ_FUZZ_MALLOC_MB (default 256): every reader refuses a damaged file at once and
# in little memory, sanitizers' own overhead included. A harness that cannot set up
# a run says why in build-fuzz/logs/<target>.harness, shown with the finding; each
# run's scratch folder is removed however the run ends.
set -euo pipefail
# A command substitution runs under set -e as well; a seed step that fails stops the script.
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
jobs=${KPZ_FUZZ_JOBS:-$(nproc)}
limits=(-timeout="${KPZ_FUZZ_TIMEOUT:-10}" -rss_limit_mb="${KPZ_FUZZ_RSS_MB:-1024}"
        -malloc_limit_mb="${KPZ_FUZZ_MALLOC_MB:-256}")
out=${KPZ_FUZZ_BUILD:-build-fuzz}
# Absolute from here on: the targets work in a scratch folder of their own.
case $out in /*) ;; *) out=$PWD/$out ;; esac
# Every target fuzz/CMakeLists.txt declares, in its order; an empty list would run nothing and pass.
target_list=$(sed -n 's/^kpz_fuzzer(\(fuzz_[A-Za-z0-9_]*\).*/\1/p' fuzz/CMakeLists.txt)
[ -n "$target_list" ] || { echo "fuzz.sh: no kpz_fuzzer target found in fuzz/CMakeLists.txt" >&2; exit 1; }
mapfile -t all_targets <<<"$target_list"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

# A finding's stack trace names functions, files and lines only through the symbolizer
# of the compiler's release (package llvm-16): without it, refuse to fuzz.
symbolizer=${ASAN_SYMBOLIZER_PATH:-/usr/lib/llvm-16/bin/llvm-symbolizer}
[ -x "$symbolizer" ] || { echo "fuzz.sh: no symbolizer at $symbolizer (install llvm-16)" >&2; exit 1; }
export ASAN_SYMBOLIZER_PATH=$symbolizer UBSAN_SYMBOLIZER_PATH=$symbolizer
export PATH=${symbolizer%/*}:$PATH

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-16 -DKPZ_FUZZ=ON \
  >/dev/null
cmake --build "$out" --target kpz_fuzzers -j "$jobs"

# seed DIR PREFIX FILE...: each file as a seed, behind a one-byte selector when PREFIX is
# not empty. A pattern that matched nothing is passed as it stands and skipped; make_seeds
# counts the seeds, so a target whose every pattern missed stops the script.
seeded=0
seed() {
  local dir=$1 prefix=$2 hex= name
  shift 2
  [ -z "$prefix" ] || printf -v hex '%02x' "$prefix"
  for f in "$@"; do
    [ -f "$f" ] || continue
    name="$dir/seed-${hex:+$hex-}${f##*/}"
    if [ -n "$hex" ]; then
      { printf "\\x$hex"; cat "$f"; } >"$name"
    else
      cp "$f" "$name"
    fi
    seeded=$((seeded + 1))
  done
}

# cp932_seed DIR FIXTURE: the UTF-8 fixture lines as the CP932, CR LF file they describe,
# seeded under the name of the fixture's folder.
cp932_seed() {
  local dir=$1 folder=${2%/*} base=${2##*/}
  local file=$out/seeds/${folder##*/}-${base%.txt}
  mkdir -p "$out/seeds"
  sed 's/$/\r/' "$2" | iconv -f UTF-8 -t CP932 >"$file"
  seed "$dir" "" "$file"
}

make_seeds() {
  local t=$1 dir=$2
  mkdir -p "$dir"
  seeded=0
  if [ -d "fuzz/seeds/$t" ]; then
    for f in fuzz/seeds/"$t"/*; do
      [ -e "$dir/${f##*/}" ] || cp "$f" "$dir/"
      seeded=$((seeded + 1))
    done
  fi
  case $t in
    fuzz_project_file) seed "$dir" "" data/*.vk3 data/samples/*.vk3 ;;
    fuzz_partial_factor_file) seed "$dir" "" data/*.vkg data/samples/*.vkg ;;
    fuzz_installed_catalogues)
      local i=0
      for table in YAITA.D01 YAITA.D02 YAITA.D03 YAITA.D04 YAITA.D05 YAITA.C01 YAITA.C02 HROKS.DAT TIRDD.DAT \
                   TIBL.DAT TIKBL.DAT TIROP.DAT; do
        seed "$dir" "$i" "data/$table"
        i=$((i + 1))
      done ;;
    fuzz_start_up_files) seed "$dir" "" data/SYSVER.DAT data/PARICAL.DAT data/Furyoku.dat data/Renewer.inf ;;
    fuzz_proposed_model_files) seed "$dir" "" data/samples/*.ECJ data/PARICAL.DAT ;;
    fuzz_epcalc_cal_dat)
      seed "$dir" "" tests/golden/cases/*/in/CAL_DAT.DAT
      for f in tests/main/runs/fixtures/*/CAL_DAT.txt; do [ ! -f "$f" ] || cp932_seed "$dir" "$f"; done ;;
    fuzz_epcalc_small_files)
      seed "$dir" 0 tests/golden/cases/*/in/CAL_FILE.INF
      seed "$dir" 1 data/Furyoku.dat ;;
    fuzz_epprint_doatsu_sik) seed "$dir" "" tests/golden/cases/*/in/DOATSU.SIK tests/golden/cases/*/out/DOATSU.SIK ;;
    fuzz_hikae_files)
      seed "$dir" 0 tests/golden/cases/*/in/CAL_HKE.DAT
      seed "$dir" 1 tests/golden/cases/*/in/NEIRE.DAT tests/golden/cases/*/out/NEIRE.DAT
      seed "$dir" 2 data/KOKENSW.DAT
      seed "$dir" 4 data/TIRDD.DAT ;;
    fuzz_phri_curves) seed "$dir" "" data/CGATA.MST data/SGATA.MST ;;
    fuzz_pmtrial_solver_values)
      seed "$dir" "" tests/golden/cases/*/out/*_pari*.CSV tests/golden/cases/*/out/*_pari*.TXT tests/golden/cases/*/out/FRAME_1.csv ;;
    fuzz_embprint_neire_sik) seed "$dir" "" tests/golden/cases/*/in/NEIRE.SIK ;;
    fuzz_ancprint_hikae_sik) seed "$dir" "" tests/golden/cases/*/out/HIKAE.SIK tests/golden/cases/*/in/HIKAE.SIK ;;
    fuzz_kekka_results) seed "$dir" "" tests/golden/cases/*/out/NEIRE.TRL tests/golden/cases/*/out/TAIHARA.TRL ;;
    fuzz_seismic_trial_results)
      seed "$dir" 0 tests/golden/cases/*/out/NEIRE.TRL
      seed "$dir" 1 tests/golden/cases/*/out/HIKAE.TRL
      seed "$dir" 2 tests/golden/cases/*/out/TAIHARA.TRL
      seed "$dir" 3 tests/golden/cases/*/out/KH_TFSDT.DAT
      seed "$dir" 4 tests/golden/cases/*/out/KH_HFSDT.DAT
      seed "$dir" 5 tests/golden/cases/*/out/*_pari*.TXT ;;
    fuzz_neire_section_tables)
      seed "$dir" 0 data/YAITA.D02
      seed "$dir" 1 data/YAITA.C01
      seed "$dir" 2 tests/golden/cases/*/in/KOUYAITA.APD
      seed "$dir" 3 tests/golden/cases/*/in/PCYAITA.APD ;;
    fuzz_neire_inputs)
      seed "$dir" 0 tests/golden/cases/*/in/CAL_NIR.DAT
      # Odd selectors: GAIRYOK.DAT of two situations (3) or one (1), free earth support.
      seed "$dir" 3 tests/golden/cases/*/out/GAIRYOK.DAT
      seed "$dir" 1 tests/golden/cases/*/out/GAIRYOK.DAT ;;
    fuzz_condprint_cal_rqd) seed "$dir" "" tests/golden/cases/*/in/CAL_RQD.DAT ;;
    fuzz_framesol_caldata) seed "$dir" "" tests/golden/cases/*/in/CALDATA tests/golden/cases/*/out/CALDATA ;;
    fuzz_pgshow_files)
      local pages=(tests/golden/cases/*/out/RPTQ*.PDT) figures=(tests/golden/cases/*/out/*.PZK)
      seed "$dir" 0 "${pages[@]:0:40}"
      seed "$dir" 1 "${figures[@]:0:40}" ;;
    fuzz_pmtrial_inputs)
      seed "$dir" 0 tests/golden/cases/*/in/CECJDATA
      seed "$dir" 1 data/PARICAL.DAT
      seed "$dir" 2 tests/golden/cases/*/out/DOATSU.ECJ
      seed "$dir" 3 tests/golden/cases/*/out/NEIRE.ECJ
      seed "$dir" 4 tests/golden/cases/*/out/HIKAE.ECJ ;;
    fuzz_pmbuild_inputs)
      local i=0
      for input in CECJDATA PARICAL.DAT DOATSU.ECJ NEIRE.ECJ HIKAE.ECJ; do
        seed "$dir" "$i" tests/golden/cases/*pmbuild/in/"$input" data/"$input"
        i=$((i + 1))
      done ;;
    # Seeded from fuzz/seeds/ alone, or starting from nothing.
    *) return 0 ;;
  esac
  [ "$seeded" -gt 0 ] || { echo "fuzz.sh: $t: none of its seed files is there" >&2; exit 1; }
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Each run of a target gets a temporary folder of its own for its scratch folder;
# a run that crashes or times out cannot remove that itself, so this script does.
run_temp=
remove_run_temp() { [ -z "$run_temp" ] || rm -rf "$run_temp"; run_temp=; }
trap remove_run_temp EXIT
run_target() {
  remove_run_temp
  run_temp=$(mktemp -d "${TMPDIR:-/tmp}/kpz-fuzz-run-XXXXXX")
  local status=0
  TMPDIR=$run_temp "$out/fuzz/$t" "$@" || status=$?
  remove_run_temp
  return $status
}

failed=0
summary=()
for t in "${targets[@]}"; do
  corpus=$out/corpus/$t
  findings=$out/findings/$t
  log=$out/logs/$t.log
  # What the harness says of its own failures (standard error is closed for the run).
  report=$out/logs/$t.harness
  mkdir -p "$corpus" "$findings" "$out/logs"
  rm -f "$report"
  make_seeds "$t" "$corpus"
  echo "== $t: ${seconds}s"
  # Boxes of the readers go to standard error by the thousand: closed for the run,
  # and shown again below for any input that fails.
  status=0
  KPZ_FUZZ_REPORT=$report run_target -max_total_time="$seconds" "${limits[@]}" -close_fd_mask=2 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus_files=("$corpus"/*)
  verdict=ok
  [ $status -eq 0 ] || verdict=FINDING
  printf -v line '%-28s %12s runs  %6s corpus  %s' "$t" "${runs:-?}" "${#corpus_files[@]}" "$verdict"
  summary+=("$line")
  if [ $status -ne 0 ]; then
    failed=1
    [ -s "$report" ] && { echo "-- the harness said:"; cat "$report"; }
    tail -20 "$log"
    for f in "$findings"/*; do
      [ -f "$f" ] || continue
      echo "-- $f"
      # The replay fails, as a finding does: its trace is what counts here.
      run_target "${limits[@]}" "$f" 2>&1 | grep -v '^KPZBOX' | tail -40 || true
    done
  fi
done
printf '%s\n' "${summary[@]}"
exit $failed
