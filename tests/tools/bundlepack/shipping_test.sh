#!/bin/sh
# bundlepack over a copy of the demo content: a string table the client's text service would
# refuse is refused, naming the file; a content change under an unchanged client version, and a
# client version above a server list's version_max, each get a warning; the same change with the
# version raised within the window gets none. Signed, every launcher file's signature checks with
# the openssl program as docs/shipping-content.md shows, and --sign-launcher signs a changed one
# again.
# Usage: shipping_test.sh BUNDLEPACK SOURCE_ROOT WORKDIR
set -u
pack=$1 source=$2 work=$3
fail() { echo "bundlepack shipping test failed: $*"; cat "$work/out" 2>/dev/null; exit 1; }
rm -rf "$work" && mkdir -p "$work" && cp -R "$source/content" "$work/content" || exit 1
c=$work/content
run() { "$pack" "$c" "$work/packed" >"$work/out" 2>&1; }

run || fail "the demo content does not pack"
grep -q "warning" "$work/out" && fail "a first pack warned"
run && ! grep -q "warning" "$work/out" || fail "packing the same content again warned"

# A script changed, the client version (the top of the window) not.
printf 'Debug.Log("changed")\n' >>"$c/Lua_64.vbdl/Main.lua.bytes"
run || fail "the changed content does not pack"
grep -qF "bundlepack: warning: since the last pack lua_64.vbdl changed but the client version 1.0.3 did not, and it is version_max of Launcher/g1/server_list.json" "$work/out" ||
    fail "no warning of a change without a new client version"

# Below the top of the window the clients look at every start: a change needs no raise.
sed -i 's/"version_max": "1.0.3"/"version_max": "1.0.5"/' "$c/Launcher/g1/server_list.json"
printf 'Debug.Log("changed below the top")\n' >>"$c/Lua_64.vbdl/Main.lua.bytes"
run && ! grep -q "warning" "$work/out" || fail "a change below the top of the window warned"
sed -i 's/"version_max": "1.0.5"/"version_max": "1.0.3"/' "$c/Launcher/g1/server_list.json"

# The version raised above the server list's window.
printf '[["id","version"],[1,"1.0.4"]]\n' >"$c/lua/lua_config_client.bndl/client.json.bytes"
printf 'Debug.Log("changed again")\n' >>"$c/Lua_64.vbdl/Main.lua.bytes"
run || fail "the raised content does not pack"
grep -q "did not, and" "$work/out" && fail "a raised version was taken for an unchanged one"
grep -qF "warning: the client version 1.0.4 is above version_max 1.0.3 of Launcher/g1/server_list.json" "$work/out" ||
    fail "no warning of a version above the window"

# version_max raised as well: nothing to say.
sed -i 's/"version_max": "1.0.3"/"version_max": "1.0.4"/' "$c/Launcher/g1/server_list.json"
run && ! grep -q "warning" "$work/out" || fail "a version within the window warned"

# String tables the client would refuse: not packed, the file and the fault named.
hint="$c/lua_config_string.vbdl/StringConfig_Hint.json.bytes"
cp "$hint" "$work/hint"
printf '[["id","string"],[1,"a"],[1,"b"]]\n' >"$hint"
run && fail "a string table with an id twice was packed"
grep -qF "StringConfig_Hint.json.bytes: not a string table the client can read: An item with the same key has already been added. Key: 1 (id 1)" "$work/out" ||
    fail "no error naming the table with an id twice"
printf '[["id","string"],[1,"a"' >"$hint"
run && fail "a damaged string table was packed"
grep -qF "StringConfig_Hint.json.bytes: not a string table the client can read: not a table of rows" "$work/out" ||
    fail "no error naming the damaged table"
printf '[["name","string"],["a","b"]]\n' >"$hint"
run && fail "a string table without ids was packed"
grep -qF "StringConfig_Hint.json.bytes: not a string table the client can read: no \"id\" column" "$work/out" ||
    fail "no error naming the table without ids"
cp "$work/hint" "$hint"
run || fail "the mended table does not pack"
# Signed: a launcher file changed after packing fails its signature until it is signed again, and
# the check is the one docs/shipping-content.md gives.
openssl genpkey -algorithm ed25519 -out "$work/key.pem" 2>/dev/null || fail "openssl made no key"
"$pack" "$c" "$work/signed" --signing-key "$work/key.pem" >"$work/out" 2>&1 || fail "the content does not pack signed"
check() {  # the launcher file below server/launcher; true when its signature verifies
    sig="$work/signed/server/launcher/$1.sig"
    { grep -v '^ed25519 ' "$sig"; cat "$work/signed/server/launcher/$1"; } >"$work/signed-bytes"
    sed -n 's/^ed25519 //p' "$sig" | xxd -r -p >"$work/signature"
    openssl pkeyutl -verify -pubin -inkey "$work/signed/package/assets/Android/FileListKey.pem" -rawin \
        -in "$work/signed-bytes" -sigfile "$work/signature" >/dev/null 2>&1
}
check g1/server_list.json || fail "the server list's signature does not verify with openssl"
head -1 "$work/signed/server/launcher/g1/server_list.json.sig" | grep -qx "file launcher/g1/server_list.json" ||
    fail "the server list's signature does not name it"
sed -n 2p "$work/signed/server/Android/FileList.json.sig" | grep -qx "version 1.0.4" ||
    fail "the file list's signature does not name the content's client version"
sed -i 's/127\.0\.0\.1:7000/127.0.0.1:7001/' "$work/signed/server/launcher/g1/server_list.json"
check g1/server_list.json && fail "a changed server list still verifies"
"$pack" --sign-launcher "$work/signed" >"$work/out" 2>&1; [ $? -eq 2 ] || fail "--sign-launcher without a key was taken"
"$pack" --sign-launcher "$work/signed" --signing-key "$work/key.pem" >"$work/out" 2>&1 || fail "--sign-launcher failed"
grep -qF "bundlepack: $work/signed/server/launcher/g1/server_list.json.sig: signed" "$work/out" ||
    fail "--sign-launcher did not say what it signed"
check g1/server_list.json || fail "the server list signed again does not verify"
echo "bundlepack shipping test passed"
