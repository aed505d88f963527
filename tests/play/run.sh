#!/usr/bin/env bash
# run.sh PLAYTEST SCRIPT: plays one script from a first start, in English, with no server in reach.
set -euo pipefail
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data"
LANGUAGE=en "$1" --no-draw --data-dir "$data" --server 127.0.0.1:9 --script "$2"
