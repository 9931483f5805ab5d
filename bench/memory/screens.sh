#!/bin/bash
# Memory of the game over a scripted run through every screen there is: the
# splash, the home screen, the sign-in, the dress studio (random outfits,
# every slot's list, the outfit saved), the room studio (the doll and items
# of every list placed, the screenshot mode, the wish pool, the princess
# test, the letters), the board (rolls, each landing window closed), the
# prize wheel (one spin) and the book. A tap that fails is reported and the
# run goes on. Prints the resident set (VmRSS) after each screen and the peak
# so far (VmHWM), in MiB.
#
#   bench/memory/screens.sh BUILD [-- extra game options]
#   Xvfb :57 & DISPLAY=:57 REALTIME=1 bench/memory/screens.sh build-rel -- --size 1080x1920
#   bench/memory/screens.sh build-rel -- --headless --draw-every-frame --size 1080x1920
# REALTIME=1 (windowed runs) waits on the wall clock instead of advancing game
# time, so the window runs its own frame loop as it does for a player.
set -euo pipefail
build=${1:?build folder}
shift || true
[[ ${1:-} == -- ]] && shift
game=$build/game/dressup
data=$(mktemp -d /tmp/screens-XXXXXX)
trap 'rm -rf "$data"' EXIT
fifo=$data/in
mkfifo "$fifo"
out=$data/out
SDL_AUDIODRIVER=dummy "$game" --drive --data-dir "$data" --seed 3 --now "2027-01-05 09:30:00" --lang English "$@" \
  <"$fifo" >"$out" 2>"$data/log" &
pid=$!
exec 3>"$fifo"
sent=0
send() {
  echo "$1" >&3
  sent=$((sent + 1))
  while [[ $(wc -l <"$out") -lt $sent ]]; do
    kill -0 $pid 2>/dev/null || { echo "the game stopped; log:" >&2; tail -20 "$data/log" >&2; exit 1; }
    sleep 0.02
  done
  if ! tail -n 1 "$out" | grep -q '"ok":true'; then echo "  (no: $1 -> $(tail -n 1 "$out"))" >&2; fi
}
wait_game() {
  if [[ ${REALTIME:-0} == 1 ]]; then sleep "$1"; else send "{\"cmd\":\"advance\",\"seconds\":$1}"; fi
}
tap() {
  send "{\"cmd\":\"tap\",\"panel\":\"$1\",\"path\":\"$2\"}"
  wait_game "${3:-0.5}"
}
# Closes the windows a landing or a spin opened, by their own buttons.
close_windows() {
  local panels
  for round in 1 2 3; do
    send '{"cmd":"panels"}'
    panels=$(tail -n 1 "$out" | jq -r '[.panels[].name] | join(" ")')
    case "$panels" in
      *AddappointAdsPanel*) tap AddappointAdsPanel BG/Close 0.8 ;;
      *"AddappointPanel"*) tap AddappointPanel BG/Select/1 0.3; tap AddappointPanel BG/YesButton 1 ;;
      *BookRewardSuitPanel*) tap BookRewardSuitPanel BG/defaultButton 1 2>/dev/null || true
                             tap BookRewardSuitPanel BG/YesButton 2 ;;
      *BookRewardPanel*) tap BookRewardPanel BG/Close 1 ;;
      *TurnRewardPanel*) tap TurnRewardPanel BG/YesButton 1 ;;
      *SigninPanel*) tap SigninPanel BG/Close 0.5 ;;
      *) return 0 ;;
    esac
  done
}
mib() { awk -v k="$1" '$1 == k":" { printf "%.1f", $2 / 1024 }' /proc/$pid/status; }
say() { echo "$1: rss $(mib VmRSS) MiB (peak so far $(mib VmHWM))"; }

wait_game 5.5
# A loaded machine may take longer to show the home screen.
for i in $(seq 60); do
  send '{"cmd":"panels"}'
  tail -n 1 "$out" | jq -e '[.panels[]?.name] | index("DiceStartPanel")' >/dev/null && break
  wait_game 0.5
done
send '{"cmd":"ads","ready":true,"pay":true}'  # videos pay at once: no overlay to wait out
# The contact window a first start may show over the home screen.
send '{"cmd":"query","path":"CanvasRoot/CanvasWindows/contactPanel/closeBtn"}'
if tail -n 1 "$out" | jq -e '.activeInHierarchy == true' >/dev/null; then
  send '{"cmd":"tap","path":"CanvasRoot/CanvasWindows/contactPanel/closeBtn"}'
  wait_game 0.5
fi
say "home"
tap DiceStartPanel BG/Start 2.5
close_windows
for i in 1 2 3; do tap DressPanel UI/Random 1; done
# Every slot's list: the tabs out of view are dragged to the middle first.
tabs=UI/Scroll/Horizontal/Viewport/mask/Content
for slot in $(seq 2 18); do
  send "{\"cmd\":\"query\",\"panel\":\"DressPanel\",\"path\":\"$tabs/Tab$slot\"}"
  x=$(tail -n 1 "$out" | jq -r '(.screenPosition[0] // 540) | floor')
  if (( x < 80 || x > 1000 )); then
    send "{\"cmd\":\"drag\",\"panel\":\"DressPanel\",\"path\":\"UI/Scroll/Horizontal/Viewport\",\"dx\":$((540 - x)),\"dy\":0,\"steps\":40}"
    wait_game 1
  fi
  tap DressPanel "$tabs/Tab$slot" 0.6
done
say "dress studio"
tap DressPanel UI/Save 1
tap DressPanel UI/SaveTip/bg/Yes 2.5
say "room studio"
# The saved doll, then the first entries of every list placed in the room.
tap RoomPanel UI/Scroll/Vertical/List1/Viewport/Content/Doll1 0.5
for c in 2 3 4 5; do
  tap RoomPanel "UI/Scroll/Horizontal/Viewport/mask2d/Content/Tab$c" 0.5
  send "{\"cmd\":\"query\",\"panel\":\"RoomPanel\",\"path\":\"UI/Scroll/Vertical/List$c/Viewport/Content\"}"
  for id in $(tail -n 1 "$out" | jq -r '.children[0:4][]?'); do
    tap RoomPanel "UI/Scroll/Vertical/List$c/Viewport/Content/$id" 0.3
  done
done
say "room studio, items placed"
tap RoomPanel UI/Screen 1
say "screenshot mode"
tap RoomPanel ScreenPanel/UI/Close 1
for screen in WishButton:wish PrincessButton:princess CollectButton:letters; do
  tap RoomPanel "UI/RightSortButton/${screen%%:*}" 2
  say "${screen##*:}"
  send '{"cmd":"back"}'
  wait_game 1.5
  close_windows
done
tap RoomPanel UI/RightSortButton/ToDice 2.5
say "board (after the room)"
for i in 1 2 3 4 5; do
  tap DicePanel BG/DiceGO/GOButton 7
  close_windows
  wait_game 2
done
say "board, 5 rolls"
tap DicePanel BG/Turn 1.5
tap TurnPanel BG/pointer 8
close_windows
say "prize wheel"
tap TurnPanel BG/Close 1.5
tap DicePanel BG/BookButton 2
say "book"
tap BookPanel BG/Close 1.5
wait_game 10
echo "end: rss $(mib VmRSS) MiB, peak $(mib VmHWM) MiB"
echo '{"cmd":"quit"}' >&3
exec 3>&-
wait $pid
grep -h "pictures:" "$data/log" || true
