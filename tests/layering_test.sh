#!/usr/bin/env bash
# The layers of the project, checked: the core (model/, checks/, device/, sim/) includes nothing
# of the editing rules, the windows or the command-line tool, nor any toolkit header; model/ stands
# below the checks, the device procedures and the simulator; and ladder_core links no toolkit.
# Usage: layering_test.sh SOURCE_DIR "LINK LIBRARIES OF ladder_core"
set -euo pipefail
source_dir=$1
core_links=${2-}
cd "$source_dir"

failed=0
report() {
  echo "layering: $1" >&2
  failed=1
}

# The real serial port (device/serial/) is a library of its own on top of the core.
core_files=$(find model checks device sim -path device/serial -prune -o \( -name '*.h' -o -name '*.cpp' \) -print)

while IFS= read -r hit; do
  [[ -n $hit ]] && report "the core reaches up: $hit"
done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](editing|ui|cli)/' $core_files || true)

while IFS= read -r hit; do
  [[ -n $hit ]] && report "the core includes a toolkit header: $hit"
done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q[A-Za-z]*(/|>)' $core_files || true)

model_files=$(find model \( -name '*.h' -o -name '*.cpp' \) -print)
while IFS= read -r hit; do
  [[ -n $hit ]] && report "model/ reaches up: $hit"
done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](checks|device|sim|editing|ui|cli)/' $model_files || true)

if [[ $core_links == *Qt* ]]; then
  report "ladder_core links a toolkit library: $core_links"
fi

if [[ $failed -ne 0 ]]; then
  exit 1
fi
echo "layering: the core includes and links nothing above it"
