# Sourced by libs.sh and npm.sh. prune_cache CACHE NAME KEEP CURRENT: of the complete entries of
# CACHE whose folder name matches the extended regular expression NAME (a `.complete` file in
# them), keeps CURRENT and the newest others up to KEEP in all, by when they were completed, and
# removes the rest. Entries still being made (no `.complete`) are left alone: another build may
# be filling them.
prune_cache() {
  local cache=$1 name=$2 keep=$3 current=$4 entry kept=1
  local -a complete=()
  for entry in "$cache"/*; do
    [[ ${entry##*/} =~ ^($name)$ && -f $entry/.complete && $entry != "$current" ]] || continue
    complete+=("$(stat -c %Y "$entry/.complete") $entry")
  done
  [ ${#complete[@]} -gt 0 ] || return 0
  while IFS= read -r entry; do
    if [ "$kept" -lt "$keep" ]; then
      kept=$((kept + 1))
    else
      rm -rf "$entry"
    fi
  done < <(printf '%s\n' "${complete[@]}" | sort -rn | cut -d' ' -f2-)
}
