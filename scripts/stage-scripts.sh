#!/usr/bin/env sh
# Copies the game scripts of a content folder into a package's "lua" folder, where the client
# reads them until it reads them from the downloaded script bundles: the asset "C.lua.bytes" of the
# bundle folder "Lua_A_B_64.vbdl" becomes "lua/A/B/C.lua" (so a folder name with "_" in it cannot
# be told apart; the demo content has none).
# Usage: scripts/stage-scripts.sh CONTENT PACKAGE
set -eu
content="$1"
package="$2"
rm -rf "$package/lua"
mkdir -p "$package/lua"
for bundle in "$content"/Lua_*64.vbdl "$content"/lua_*64.vbdl; do
  [ -d "$bundle" ] || continue
  stem="$(basename "$bundle" .vbdl)"
  folder="$(printf '%s' "$stem" | sed -e 's/^[Ll]ua//' -e 's/_64$//' -e 's/^_//' -e 's#_#/#g')"
  target="$package/lua${folder:+/$folder}"
  mkdir -p "$target"
  for script in "$bundle"/*.lua.bytes; do
    [ -f "$script" ] || continue
    cp "$script" "$target/$(basename "$script" .bytes)"
  done
done
