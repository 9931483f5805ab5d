#!/bin/bash
# Memory of the game over a scripted run: the home screen, the board, N rolls
# (each landing window closed with the back key), then idle. Prints the
# resident set (VmRSS) after every roll and the peak (VmHWM) at the end, in MiB.
#
#   bench/memory/board_rolls.sh BUILD [ROLLS] [-- extra game options]
#   bench/memory/board_rolls.sh build-rel 30 -- --headless --draw-every-frame --size 1080x1920
#   Xvfb :57 & DISPLAY=:57 REALTIME=1 bench/memory/board_rolls.sh build-rel 30 -- --size 1080x1920
# REALTIME=1 (windowed runs) waits on the wall clock instead of advancing game
# time, so the window runs its own frame loop, drawing and presenting every
# frame as it does for a player.
set -euo pipefail
build=${1:?build folder}
rolls=${2:-30}
shift 2 || true
[[ ${1:-} == -- ]] && shift
game=$build/game/dressup
data=$(mktemp -d /tmp/board-rolls-XXXXXX)
trap 'rm -rf "$data"' EXIT
fifo=$data/in
mkfifo "$fifo"
out=$data/out
SDL_AUDIODRIVER=dummy "$game" --drive --data-dir "$data" --seed 3 --now "2027-01-05 09:30:00" --lang English "$@" \
  <"$fifo" >"$out" 2>"$data/log" &
pid=$!
exec 3>"$fifo"
sent=0
# Sends one command and waits for its reply.
send() {
  echo "$1" >&3
  sent=$((sent + 1))
  while [[ $(wc -l <"$out") -lt $sent ]]; do
    kill -0 $pid 2>/dev/null || { echo "the game stopped; log:" >&2; tail -20 "$data/log" >&2; exit 1; }
    sleep 0.02
  done
}
# Game time passes: advanced at once, or lived through in a window.
wait_game() {
  if [[ ${REALTIME:-0} == 1 ]]; then sleep "$1"; else send "{\"cmd\":\"advance\",\"seconds\":$1}"; fi
}
mib() { awk -v k="$1" '$1 == k":" { printf "%.1f", $2 / 1024 }' /proc/$pid/status; }
wait_game 5.5
# The contact window a first start may show over the home screen.
send '{"cmd":"query","path":"CanvasRoot/CanvasWindows/contactPanel/closeBtn"}'
if tail -n 1 "$out" | grep -q '"activeInHierarchy":true'; then
  send '{"cmd":"tap","path":"CanvasRoot/CanvasWindows/contactPanel/closeBtn"}'
  wait_game 0.5
fi
send '{"cmd":"tap","panel":"DiceStartPanel","path":"BG/ToDice"}'
wait_game 1.5
send '{"cmd":"panels"}'
tail -n 1 "$out" | grep -q '"name":"DicePanel"' || { echo "the board did not open; log:" >&2; tail -20 "$data/log" >&2; exit 1; }
echo "board open: rss $(mib VmRSS) MiB"
for ((i = 1; i <= rolls; ++i)); do
  send '{"cmd":"tap","panel":"DicePanel","path":"BG/DiceGO/GOButton"}'
  wait_game 6
  send '{"cmd":"back"}'
  wait_game 1
  send '{"cmd":"back"}'
  wait_game 2
  echo "roll $i: rss $(mib VmRSS) MiB"
done
wait_game 30
echo "idle 30 s: rss $(mib VmRSS) MiB, peak $(mib VmHWM) MiB"
echo '{"cmd":"quit"}' >&3
exec 3>&-
wait $pid
