#!/usr/bin/env bash
# Finds a package the build or the tests use but scripts/install-deps.sh does not install, before a
# fresh machine does: every file the configured build found (CMake package folders, programs) and
# every program the scripts and tests call must come from a package of the install list, from one
# those depend on, or from Debian's base system (Essential or Priority required).
# Usage: deps_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
cache=$2/CMakeCache.txt
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -f $cache ]] || fail "no $cache"

mapfile -t listed < <("$source_dir/scripts/install-deps.sh" --list)
((${#listed[@]} > 10)) || fail "install-deps.sh --list printed ${#listed[@]} packages"

# What the list brings along: the closure of Depends and Pre-Depends over the installed packages.
declare -A deps
while IFS=$'\t' read -r package depends; do
    deps[$package]=$depends
done < <(dpkg-query -W -f='${Package}\t${Depends}, ${Pre-Depends}\n')
declare -A provided
while IFS=$'\t' read -r package provides; do
    for p in ${provides//,/ }; do
        [[ $p == \(* || $p == *\) || $p == =* ]] && continue
        provided[$p]+=" $package"
    done
done < <(dpkg-query -W -f='${Package}\t${Provides}\n')

declare -A covered
queue=("${listed[@]}")
for ((i = 0; i < ${#queue[@]}; i++)); do
    package=${queue[i]}
    [[ -n ${covered[$package]:-} ]] && continue
    covered[$package]=1
    # "a (>= 1) | b, c" -> every alternative that is installed counts.
    for word in $(sed -E 's/\([^)]*\)//g; s/:any//g; s/[,|]/ /g' <<<"${deps[$package]:-}"); do
        if [[ -n ${deps[$word]+x} && -z ${covered[$word]:-} ]]; then
            queue+=("$word")
        fi
        for p in ${provided[$word]:-}; do
            queue+=("$p")
        done
    done
done

base() {
    local fields
    fields=$(dpkg-query -W -f='${Essential} ${Priority}' "$1" 2>/dev/null) || return 1
    [[ $fields == yes* || $fields == *required ]]
}

# What to look up: NAME and PATH pairs.
names=()
paths=()
# The CMake packages found, and the programs our own CMake files look for (find_program).
mapfile -t programs < <(grep -rhoE 'find_program\([A-Z_]+' --include=CMakeLists.txt --include='*.cmake' \
                            "$source_dir" | sed 's/.*(//' | sort -u)
while IFS='=' read -r key path; do
    name=${key%%:*}
    if [[ $key != *_DIR:PATH && " ${programs[*]} " != *" $name "* ]]; then
        continue
    fi
    [[ $path == /usr/* && -e $path ]] || continue
    names+=("$name")
    paths+=("$path")
done < <(grep -E '^[A-Za-z0-9_]+(_DIR:PATH|:FILEPATH)=' "$cache")
# Programs the scripts and the tests call by name, and what CPack's Debian generator runs.
for program in cmake ninja g++ clang++ ccache xvfb-run xauth pdfinfo pdftoppm pdftotext dpkg-deb dpkg-shlibdeps \
               file gzip appstreamcli rsvg-convert desktop-file-validate update-mime-database gio xdg-mime; do
    path=$(command -v "$program") || fail "$program is not installed"
    names+=("$program")
    paths+=("$path")
done

# One dpkg lookup for all, under every name a file may have been installed as (links, /bin for
# /usr/bin on a merged /usr).
declare -A owner
candidates=()
for path in "${paths[@]}"; do
    real=$(readlink -f "$path")
    for c in "$path" "$real" "${path#/usr}" "${real#/usr}"; do
        candidates+=("$c")
    done
done
while IFS= read -r line; do
    packages=${line%%: /*}
    file=${line#"$packages: "}
    owner[$file]+=" ${packages//,/ }"
done < <(dpkg-query -S "${candidates[@]}" 2>/dev/null || true)

for ((i = 0; i < ${#paths[@]}; i++)); do
    path=${paths[i]}
    real=$(readlink -f "$path")
    owners="${owner[$path]:-} ${owner[$real]:-} ${owner[${path#/usr}]:-} ${owner[${real#/usr}]:-}"
    [[ -n ${owners// /} ]] || fail "${names[i]} ($path) belongs to no package"
    ok=
    for o in $owners; do
        o=${o%%:*}
        if [[ -n ${covered[$o]:-} ]] || base "$o"; then
            ok=1
            break
        fi
    done
    [[ -n $ok ]] || fail "${names[i]} ($path) comes from$owners, which scripts/install-deps.sh does not install"
done
echo "ok: ${#paths[@]} files and programs come from the ${#listed[@]} listed packages or the base system"
