#!/usr/bin/env bash
# Builds the native game and its tests with every build type and compiler,
# and runs the tests in each tree, as a distribution would build it.
#   build-matrix.sh [--compilers "gcc clang"] [--types "Debug Release ..."]
#                   [--tests unit|all] [--no-werror]
# --tests unit (the default) runs the rules, layer and conformance tests;
# all runs the end-to-end tests too (the packages are checked by the
# presets' trees). The None build type takes its flags from dpkg-buildflags
# (hardening=+all), as a Debian package build does. Warnings are errors
# unless --no-werror. Trees go to build-matrix/COMPILER-TYPE; the summary
# is also kept in build-matrix/summary.md.
set -euo pipefail
cd "$(dirname "$0")/.."

compilers="gcc clang"
types="Debug Release RelWithDebInfo MinSizeRel None"
tests=unit
werror=ON
while (($#)); do
  case $1 in
    --compilers) compilers=$2; shift 2 ;;
    --types) types=$2; shift 2 ;;
    --tests) tests=$2; shift 2 ;;
    --no-werror) werror=OFF; shift ;;
    *) echo "build-matrix.sh: unknown argument '$1' (see the comment at its top)" >&2; exit 2 ;;
  esac
done
case $tests in
  unit) test_filter=(-LE 'e2e|package|bench|web') ;;
  all) test_filter=(-LE 'package|bench|web') ;;
  *) echo "build-matrix.sh: --tests is unit or all, not '$tests'" >&2; exit 2 ;;
esac

compiler_for() {
  case $1 in
    gcc) echo g++ ;;
    clang) echo clang++ ;;
    *) echo "build-matrix.sh: unknown compiler '$1' (gcc or clang)" >&2; return 2 ;;
  esac
}

mkdir -p build-matrix
summary=build-matrix/summary.md
{
  echo "| compiler | build type | configure | build | tests | minutes |"
  echo "|---|---|---|---|---|---|"
} >"$summary"
status=0
for compiler in $compilers; do
  cxx=$(compiler_for "$compiler")
  for type in $types; do
    dir=build-matrix/$compiler-$type
    log=$dir.log
    start=$SECONDS
    configure=failed build=- result=-
    flags=()
    if [[ $type == None ]]; then
      # As debhelper does: CMake does not read CPPFLAGS, so they go with
      # the compiler's.
      export DEB_BUILD_MAINT_OPTIONS=hardening=+all
      flags=("-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
             "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)")
      unset DEB_BUILD_MAINT_OPTIONS
    fi
    echo "== $compiler $type (log: $log)"
    if cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_COMPILE_WARNING_AS_ERROR=$werror -DFLINKOR_LINT=OFF "${flags[@]}" >"$log" 2>&1; then
      configure=ok build=failed
      if cmake --build "$dir" -j2 >>"$log" 2>&1; then
        build=ok
        if ctest --test-dir "$dir" -j2 --output-on-failure "${test_filter[@]}" >>"$log" 2>&1; then
          result=passed
        else
          result=failed
        fi
        result="$result ($(grep -Eo '[0-9]+ tests failed out of [0-9]+' \
          "$log" | tail -n 1))"
      fi
    fi
    [[ $configure == ok && $build == ok && $result == passed* ]] || { status=1; tail -n 20 "$log" >&2; }
    line="| $compiler | $type | $configure | $build | $result | $(((SECONDS - start + 30) / 60)) |"
    echo "$line"
    echo "$line" >>"$summary"
  done
done
echo
cat "$summary"
exit $status
