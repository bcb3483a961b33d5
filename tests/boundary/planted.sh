# Sourced by the boundary checks: a scratch folder, a failure count, and
# `compile SOURCE`, which compiles one planted source with the checker's
# own flags (the array `flags`) and answers with the compiler's output and
# status.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

compile() {
  printf '%s\n' "$1" >"$work/planted.cpp"
  "$cxx" -std=c++17 -fsyntax-only "${flags[@]}" "$work/planted.cpp" 2>&1
}

# expect_compiles WHAT SOURCE: a failure, with the compiler's first lines,
# unless SOURCE compiles; WHAT says what did not pass.
expect_compiles() {
  local output
  if ! output=$(compile "$2"); then
    echo "FAIL: $1:"
    echo "$output" | head -10
    failures=$((failures + 1))
  fi
}
