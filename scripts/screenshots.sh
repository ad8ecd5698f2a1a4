#!/usr/bin/env bash
# Writes the game's pictures under docs/screenshots from scripted headless runs, so they can be
# made again after the art or the renderer changes. Look at them before committing: a change of
# the game's random sequence can pick another backdrop for a seed.
#
#   bash scripts/screenshots.sh [path/to/mergefight]     (default build/release/mergefight)
#   MF_SHOTS_ONLY='boss|daily' bash scripts/screenshots.sh   (only the pictures whose name matches)
set -euo pipefail
bin="${1:-build/release/mergefight}"
out="${MF_SHOTS_OUT:-docs/screenshots}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shot NAME SEED COMMANDS...: a fresh game on scene 1 (or $SCENE), the commands, then the picture,
# at the window shape in $size (portrait 540x960 unless set). Options in SHOT_ARGS go to the run
# too; runs of one NAME share their saves.
size=540x960
shot() {
  local name="$1" seed="$2"
  shift 2
  if [[ -n "${MF_SHOTS_ONLY:-}" && ! "$name" =~ ${MF_SHOTS_ONLY} ]]; then return 0; fi
  printf '%s\n' "$@" "screenshot $out/$name.png" quit >"$work/$name.txt"
  # shellcheck disable=SC2086
  SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy \
    "$bin" --headless --offline --scene "${SCENE:-1}" --seed "$seed" --window "$size" --data-dir "$work/$name" ${SHOT_ARGS:-} \
    --script "$work/$name.txt" >"$work/$name.log" 2>&1 ||
    { echo "$name: the run failed, see below" >&2; cat "$work/$name.log" >&2; exit 1; }
  if grep -q '"error"' "$work/$name.log"; then
    echo "$name: a command failed:" >&2
    grep '"error"' "$work/$name.log" >&2
    exit 1
  fi
  echo "$out/$name.png"
}

# Level 4 with coins to spend, and a board of several kinds bought and merged. Each merge that
# reaches a new kind opens its unlock panel, which waits for its OK.
level4=("step 2" "key n" "step 2" "key n" "step 2" "key n" "step 2" "key u" "step 2")
buy=(
  "click btn_monster_" "click btn_monster_" "click btn_monster_" "click btn_monster_" "click btn_monster_"
  "click btn_warrior_" "click btn_warrior_" "click btn_warrior_" "click btn_warrior_" "click btn_warrior_" "step 5"
)
ok_monster=("step 40" "click btn_close_new_character_monster_panel" "step 5")
ok_warrior=("step 40" "click btn_close_new_character_warrior_panel" "step 5")
merged=("${level4[@]}" "${buy[@]}" "drag 0 1" "${ok_monster[@]}" "drag 3 4" "step 5" "drag 1 4")
board=("${merged[@]}" "${ok_monster[@]}" "drag 6 7" "${ok_warrior[@]}" "step 30")

# Seeds that pick these backdrops after the reloads above, and for a fresh game.
meadow=2 snow=12 desert=1 fresh_meadow=12

# The first hint has typed itself out by 9 s.
shot first-start "$fresh_meadow" "wait 9.5"
shot game-board "$meadow" "${board[@]}"
shot board-snow "$snow" "${board[@]}"
shot unlock-panel "$meadow" "${merged[@]}" "step 40"
shot drag-highlight "$meadow" "${board[@]}" "down 330 1150" "step 3" "move 350 1090" "step 3" "move 370 1020" "step 5"
shot card-panel "$meadow" "${board[@]}" "click btn_open_card_panel" "step 20"
shot settings-panel "$meadow" "${board[@]}" "click btn_open_setting" "step 20"
# Both armies close together, each with its marks.
shot battle "$meadow" "${board[@]}" "click btn_fight" "wait 2"
shot win-panel "$desert" "${board[@]}" "click btn_fight" "wait 30"

# The showroom: the customiser with its widest robot (heavy, wings out), and the demo after a
# walk that takes two pick-ups.
SCENE=2 shot showroom-customiser 5 "wait 1" "click heavy" "click wingsonoff" "wait 2"
SCENE=3 shot showroom-demo 51 "wait 1" "axis Vertical 1" "wait 4.2" "axis Vertical 0" "wait 0.1"

# The component lab with its countdown in the orange, the popup counted up and the car wrecked.
SCENE=4 shot component-lab 3 "wait 1" "click startTimer" "click StartRoutine" "click TakeDamage" "wait 5"

# The options and rewards around the game. A first picture puts the renderer's font in place, so
# that labels that shrink to fit measure with it in the frames before the real one.
warm=("screenshot $work/warm.png")
options=("click btn_setting" "step 5" "click btn_open_extras" "step 5")
close_options=("click btn_close_extras" "step 2" "click btn_close" "step 5")
shot battle-speed "$meadow" "${warm[@]}" "${board[@]}" "click btn_battle_speed" "click btn_fight" "wait 2"
shot no-banner-ads "$meadow" "${warm[@]}" "${level4[@]}" "${options[@]}" "click btn_no_banner_ads" "step 5"
shot daily-reward "$meadow" "${warm[@]}" "${level4[@]}" "click btn_open_daily" "step 5"
# Seen at a set time on level 4, then back an hour and a half later.
SHOT_ARGS="--clock 1800000000" shot welcome-back "$meadow" "${warm[@]}" "${level4[@]}" "step 5"
SHOT_ARGS="--clock 1800005400" shot welcome-back "$meadow" "${warm[@]}" "step 5"
tenth=("step 2")
for _ in 1 2 3 4 5 6 7 8 9; do tenth+=("key n" "step 2"); done
shot boss-banner "$meadow" "${warm[@]}" "${tenth[@]}" "step 30"
shot boss-fight "$meadow" "${warm[@]}" "${tenth[@]}" "key u" "step 2" "${buy[@]}" "click btn_fight" "wait 4"
shot a11y-badges "$meadow" "${warm[@]}" "${board[@]}" "${options[@]}" "click btn_kind_badges" "${close_options[@]}"
shot a11y-palette "$meadow" "${warm[@]}" "${board[@]}" "${options[@]}" "click btn_kind_badges" "click btn_safe_palette" \
  "${close_options[@]}" "click btn_fight" "wait 3"
shot a11y-reduced-motion "$meadow" "${warm[@]}" "${level4[@]}" "${options[@]}" "click btn_reduced_motion" "step 5"
shot a11y-ui-scale "$meadow" "${warm[@]}" "${board[@]}" "${options[@]}" "click btn_ui_scale" "click btn_ui_scale" \
  "${close_options[@]}"

size=1920x1080
shot landscape-board "$meadow" "${board[@]}"
shot landscape-card-panel "$meadow" "${board[@]}" "click btn_open_card_panel" "step 20"
shot landscape-battle "$meadow" "${board[@]}" "click btn_fight" "wait 2"
SCENE=0 shot landscape-consent 1 "wait 1"
SCENE=2 shot landscape-showroom-customiser 5 "wait 1" "click heavy" "click wingsonoff" "wait 2"
SCENE=4 shot landscape-component-lab 3 "wait 1" "click startTimer" "click StartRoutine" "click TakeDamage" "wait 5"
