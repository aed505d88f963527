#!/usr/bin/env bash
# Fails when a folder includes one below it, or a library that another folder wraps.
status=0
complain() { [ -z "$2" ] || { printf '%s:\n%s\n' "$1" "$2"; status=1; }; }

layers=(Core Net Server Platform Engine Vehicle App Map Race Vurevo Tuning Content)
for ((i = 0; i < ${#layers[@]} - 1; i++)); do
    below=$(IFS='|'; echo "${layers[*]:i+1}")
    complain "${layers[i]} includes a layer built on it" \
        "$(grep -rsnE "#include \"($below)/" "src/${layers[i]}")"
done

while read -r header folders; do
    complain "<$header> belongs in $folders" \
        "$(grep -rnE "#include <($header)" src | grep -vE "^src/($folders)/")"
done <<'TABLE'
spdlog|unicode|zlib|stb Core
openssl Core|Server|Platform
enet|msgpack Net
SQLiteCpp|sqlite3 Server
httplib Server|Platform
SDL Platform
bt[A-Z]|Bullet|LinearMath Engine/Physics
GLES|meshoptimizer Engine/Render
AL/ Engine/Audio
ft2build|freetype Engine/Ui
tbb|oneapi Engine/Jobs
TABLE
exit $status
