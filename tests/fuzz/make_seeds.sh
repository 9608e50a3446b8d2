#!/usr/bin/env bash
# Seeds of the fuzz target: each example file behind the byte that picks its reader (the tables
# of tests/fuzz/input_layer_fuzz.cpp), a second copy behind the byte that runs the example's
# start-up with that file replaced, and small point-load and land-use update files.
set -euo pipefail
examples=$1
corpus=$2
mkdir -p "$corpus"
seed() {  # seed NAME BYTE FILE
  { printf "\\$(printf '%03o' "$2")"; cat "$3"; } > "$corpus/$1"
}
for f in "$examples"/*; do
  b=$(basename "$f")
  case "$b" in
    *.sol) k=0;; *.hru) k=1;; *.mgt) k=2;; *.gw) k=3;; *.wgn) k=4;; *.rte) k=5;;
    plant.dat) k=6;; till.dat) k=7;; pest.dat) k=8;; fert.dat) k=9;;
    urban.dat) k=10;; *.bsn) k=11;; *.chm) k=12;; *.fig) k=15;; *.res) k=16;; *.lwq) k=17;;
    *.pnd) k=18;; *.sep) k=19;; *.pcp) k=28;; *.tmp) k=30;; *) k=14;;
  esac
  seed "$b" "$k" "$f"
  case "$b" in
    file.cio) seed "startup-$b" 31 "$f";; watershed.fig) seed "startup-$b" 32 "$f";;
    res1.res) seed "startup-$b" 33 "$f";; res1.lwq) seed "startup-$b" 34 "$f";;
    sub1.pnd) seed "startup-$b" 35 "$f";; town.sep) seed "startup-$b" 36 "$f";;
    precip.pcp) seed "startup-$b" 38 "$f";; temp.tmp) seed "startup-$b" 39 "$f";;
    sub1.sub) seed "startup-$b" 40 "$f";; septic.dat) seed "startup-$b" 41 "$f";;
    pest.dat) seed "startup-$b" 42 "$f";; cornsoy.mgt) seed "startup-$b" 43 "$f";;
    till.dat) seed "startup-$b" 44 "$f";;
  esac
done
tmp=$(mktemp)
# Lines read as values left out, and text refused where a value stands: a label alone in a
# tolerant tail, a labelled year end, a decimal comma, a sign alone in fixed columns.
sed '90s/.*/          | anion exclusion fraction/;125s/.*/     | sorption model/' "$examples/basin.bsn" > "$tmp"
seed label-basin.bsn 11 "$tmp"
sed '37s/.*/                 0    | end of year 1/' "$examples/cornsoy.mgt" > "$tmp"
seed label-cornsoy.mgt 2 "$tmp"
sed '29s/.*/          | wetland fraction/;30s/.*/1,5/' "$examples/sub1.pnd" > "$tmp"
seed comma-sub1.pnd 18 "$tmp"
sed '5s/^\(.......\)...../\1    +/' "$examples/temp.tmp" > "$tmp"
seed sign-temp.tmp 30 "$tmp"
# A byte-order mark before the first line, which the files read as without it.
for pair in 0:siltloam.sol 31:file.cio 32:watershed.fig 43:cornsoy.mgt; do
  { printf '\357\273\277'; cat "$examples/${pair#*:}"; } > "$tmp"
  seed "bom-${pair#*:}" "${pair%%:*}" "$tmp"
done
titles=$'t1\nt2\nt3\nt4\nt5\nt6\n'
loads=" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"
{ printf '%s' "$titles"; for m in $(seq 1 12); do echo "$m 2001$loads"; echo "$m 2002$loads"; done; } > "$tmp"
seed monthly.dat 24 "$tmp"
{ printf '%s' "$titles"; echo "2001$loads"; echo "2002$loads"; } > "$tmp"
seed annual.dat 25 "$tmp"
{ printf '%s' "$titles"; echo "2001$loads"; echo "2002 1 0.3x"; } > "$tmp"
seed text-annual.dat 25 "$tmp"
{ printf '%s' "$titles"; echo "$loads"; } > "$tmp"
seed constant.dat 26 "$tmp"
printf '    1    6    1 2001 fuzz.lu\n\fnew shares\n1 0.5\n2 0.3\n3 0.2\n' > "$tmp"
seed lup.dat 27 "$tmp"
printf '    1    6    1 2001 lu2001.dat\n' > "$tmp"
seed startup-lup.dat 37 "$tmp"
printf 'Step rain\n\n\n        320  255\n' > "$tmp"
for h in $(seq 0 23); do printf '2001001%02d00  0.1  0.2\n' "$h"; done >> "$tmp"
seed steprain.pcp 29 "$tmp"
rm -f "$tmp"
