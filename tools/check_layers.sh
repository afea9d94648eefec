#!/usr/bin/env bash
# The source folders are layers, each using only those below it:
#
#   calc/ (and style/theme_table.*)   the calculator and the plain theme table
#   style/                            theme colours, style sheet, border paint
#   overlays/                         crosshair, stats box, notes, timer: knows nothing of app/
#   settings/                         store, document, key table, Settings tab
#   app/                              the window shell, its wiring, program start
#
# cli/ sits on calc/ alone. This checks every project include line against that order and
# prints each one that reaches upward; the exit status is 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."

rank() {
  case $1 in
    calc) echo 0 ;;
    style) echo 1 ;;
    overlays) echo 2 ;;
    settings) echo 3 ;;
    app) echo 4 ;;
    *) echo "" ;;
  esac
}

violations=0
checked=0
while IFS= read -r file; do
  folder=${file%%/*}
  # The theme table is compiled into the calculator, so it counts as calc/.
  [[ $file == style/theme_table.* ]] && folder=calc
  own=$(rank "$folder")
  [[ $folder == cli ]] && own=0
  checked=$((checked + 1))
  while IFS= read -r line; do
    number=${line%%:*}
    included=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/' <<<"$line")
    target=${included%%/*}
    [[ $included == style/theme_table.h ]] && target=calc
    other=$(rank "$target")
    [[ -z $other ]] && continue  # not a project folder: system and library headers
    if ((other > own)); then
      echo "$file:$number: $folder/ includes $included, a layer above it"
      violations=$((violations + 1))
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" || true)
done < <(git ls-files 'calc/*' 'style/*' 'overlays/*' 'settings/*' 'app/*' 'cli/*' | grep -E '\.(h|cpp)$')

if ((violations > 0)); then
  echo "check_layers: $violations include(s) reach upward" >&2
  exit 1
fi
echo "check_layers: $checked files keep to their layers"
