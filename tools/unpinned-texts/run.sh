#!/usr/bin/env bash
# Usage: bash tools/unpinned-texts/run.sh [BUILD_DIR] [FILE...]
# Finds the games' texts that no test pins: changes one letter of each string literal in turn
# (the middle letter, its case swapped), rebuilds the game, runs its tests, those of the frame all
# games share and the whole road's, and lists every literal whose change they all survived (a
# key list or a code of the answer log is listed too: judge each). FILEs default to the games'
# sources and the shared game frame; a file under games/gameN runs game N's tests, a shared one
# every game's. The sources are restored after each change (also when stopped), and the build
# at the end. Slow (seconds a literal): not part of the test run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
shift || true
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(ls games/game[1-7]/*.cpp games/game[1-7]/*.h | grep -v /main.cpp)
  files+=(shared/gameframe/gameframe.cpp shared/input/input.cpp)
fi

# Prints "LINE<TAB>COLUMN<TAB>OFFSET<TAB>LITERAL" for each string literal with a letter, outside
# #include lines and // comments: OFFSET is the letter to change, the middle one of the literal,
# or with WORDS=1 the middle letter of each of its words in turn.
literals() {
  WORDS=${WORDS:-0} perl -ne 'next if /^\s*#\s*include/; s{//.*$}{} unless /"[^"]*\/\/[^"]*"/;
    while (/"((?:[^"\\]|\\.)*)"/g) { my ($t, $at) = ($1, $-[0]); my (@letters, @words);
      while ($t =~ /(\\(?:x[0-9a-fA-F]+|.))|([A-Za-z]+)/g) { next unless defined $2;
        push @words, $-[2] + int(length($2) / 2); push @letters, $-[2] .. $+[2] - 1 }
      next unless @letters;
      for my $o ($ENV{WORDS} ? @words : ($letters[$#letters / 2])) { print "$.\t$at\t$o\t$t\n" } }' "$1"
}

# Swaps the case of the letter at OFFSET in the literal at LINE, COLUMN of the file.
mutate() {
  perl -i -pe 'BEGIN { ($l, $o) = (shift, shift) } if ($. == $l) {
    my $ch = substr($_, $o, 1); $ch =~ /[A-Za-z]/ or die "no letter at $o";
    substr($_, $o, 1) = $ch =~ /[a-z]/ ? uc $ch : lc $ch; }' "$2" "$(($3 + 1 + $4))" "$1"
}

backup=$(mktemp)
current=""
restore() { if [ -n "$current" ]; then cp "$backup" "$current"; current=""; fi; }
trap 'restore; rm -f "$backup"' EXIT

survivors=0
checked=0
for file in "${files[@]}"; do
  if [[ $file =~ games/game([1-7])/ ]]; then
    games=("${BASH_REMATCH[1]}")
  else
    games=(1 2 3 4 5 6 7)
  fi
  targets=(road_tests gameframe_tests)
  for n in "${games[@]}"; do targets+=("WDSPEL$n" "game${n}_tests"); done
  while IFS=$'\t' read -r line column offset text; do
    cp "$file" "$backup"
    current=$file
    mutate "$file" "$line" "$column" "$offset"
    checked=$((checked + 1))
    caught=""
    if ! cmake --build "$build" --target "${targets[@]}" -j8 >/dev/null 2>&1; then
      caught="the build"
    else
      for n in "${games[@]}" gameframe road; do
        [[ $n =~ ^[0-9]$ ]] && binary=game${n}_tests || binary=${n}_tests
        if ! "$build/bin/$binary" --gtest_brief=1 >/dev/null 2>&1; then
          caught=$binary
          break
        fi
      done
    fi
    restore
    if [ -z "$caught" ]; then
      survivors=$((survivors + 1))
      echo "UNPINNED $file:$line: \"$text\""
    fi
  done < <(literals "$file")
done
cmake --build "$build" -j8 >/dev/null
echo "$checked literals changed, $survivors survived every test"
