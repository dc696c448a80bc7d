#!/usr/bin/env bash
# Makes the daily level of 60 consecutive dates from 2027-01-04, each on one core with its time, then
# plays each again with another seed: 100 plays of the drawn game (velvoria-bot, lookahead) and 200 of the
# logic-only lookahead, and prints the Markdown table of data/daily/sixty-days.md.
# Usage: data/daily/sixty-days.sh [BUILD_DIR] [CORE] [JOBS]   (defaults: build/release, 2, 12)
set -euo pipefail
build=${1:-build/release}
core=${2:-2}
jobs=${3:-12}
out=$(mktemp -d /tmp/velvoria-sixty-XXXXXX)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "| Date | Day | Band won % | Made in s | Candidate | Proof won % | Proof Star3 % | Logic again won % | Logic again Star3 % | Drawn again won % | Drawn again Star3 % | In band |"
echo "| --- | --- | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | --- |"
inband=0
for i in $(seq 0 59); do
  date=$(date -u -d "2027-01-04 + $i days" +%F)
  day=$(date -u -d "$date" +%a)
  report=$(taskset -c "$core" "$build/tools/levels/velvoria-levels" daily "$date" --out "$out/$date.txt" \
             --replay 200 --replay-seed 424242 2>&1)
  made=$(echo "$report" | sed -n 1p)
  again=$(echo "$report" | sed -n 2p)
  seconds=$(echo "$made" | sed -E 's/.*made in ([0-9.]+) s.*/\1/')
  candidate=$(echo "$made" | sed -E 's/.*candidate ([0-9]+) of.*/\1/')
  proofWon=$(echo "$made" | sed -E 's/.*won ([0-9]+) % of.*/\1/')
  proofStar3=$(echo "$made" | sed -E 's/.*Star3 ([0-9]+) %.*/\1/')
  logicWon=$(echo "$again" | sed -E 's/.*won ([0-9]+) % of.*/\1/')
  logicStar3=$(echo "$again" | sed -E 's/.*Star3 ([0-9]+) %, band.*/\1/')
  low=$(echo "$again" | sed -E 's/.*band ([0-9]+)-([0-9]+) % won.*/\1/')
  high=$(echo "$again" | sed -E 's/.*band ([0-9]+)-([0-9]+) % won.*/\2/')
  csv="$out/$date.csv"
  taskset -c 2-14 "$build/tools/bot/velvoria-bot" play --level-file "$out/$date.txt" --runs 100 \
    --policy lookahead --seed 9001 --jobs "$jobs" --csv "$csv" --quiet >/dev/null
  drawn=$(sed -n 2p "$csv")
  drawnWon=$(echo "$drawn" | cut -d, -f3 | awk '{printf "%d", $1 * 100 + 0.5}')
  drawnStar3=$(echo "$drawn" | cut -d, -f10 | awk '{printf "%d", $1 * 100 + 0.5}')
  ok=yes
  for w in "$logicWon" "$drawnWon"; do
    if [ "$w" -lt "$low" ] || [ "$w" -gt "$high" ]; then ok=no; fi
  done
  for s in "$logicStar3" "$drawnStar3"; do
    if [ "$s" -lt 5 ] || [ "$s" -gt 35 ]; then ok=no; fi
  done
  [ "$ok" = yes ] && inband=$((inband + 1))
  echo "| $date | $day | $low-$high | $seconds | $candidate | $proofWon | $proofStar3 | $logicWon | $logicStar3 | $drawnWon | $drawnStar3 | $ok |"
done
echo
echo "In band played again (both ways, wins and Star3): $inband of 60 days."
