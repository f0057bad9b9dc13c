#!/bin/sh
# Usage: make_corpus.sh DATA_DIR OUT_DIR
# Writes every line of DATA_DIR/*.txt as one file (without the line end) into OUT_DIR.
set -eu
data=$1
out=$2
mkdir -p "$out"
for f in "$data"/*.txt; do
    stem=$(basename "$f" .txt)
    awk -v out="$out" -v stem="$stem" '{
        name = sprintf("%s/%s-%03d", out, stem, NR)
        printf "%s", $0 > name
        close(name)
    }' "$f"
done
