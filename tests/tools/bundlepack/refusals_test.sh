#!/bin/sh
# bundlepack refuses what the client would drop or fail on, each with one line naming the file,
# the object and the field (or the script and its line): a misspelt component type (with the
# nearest names), a field the type lacks (with its fields), a key an object or a component lacks
# (with its keys), a value of the wrong type, a fraction for a whole-number field, an asset
# reference to nothing, a material of a shader the client lacks or naming itself, an image beyond
# the size limit, a script that does not compile. The client's own component types are known, so
# they pack.
# Usage: refusals_test.sh BUNDLEPACK WORKDIR
set -u
pack=$1 work=$2
fail() { echo "bundlepack refusals test failed: $*"; cat "$work/err" 2>/dev/null; exit 1; }
rm -rf "$work" && mkdir -p "$work/content/ui.vbdl" "$work/content/Lua_64.vbdl" || exit 1
panel=$work/content/ui.vbdl/UI_Pad.template.json
script=$work/content/Lua_64.vbdl/Main.lua.bytes
run() { "$pack" "$work/content" "$work/packed" >"$work/out" 2>"$work/err"; }
# The panel with one component on its child "Stick": TYPE and its FIELDS.
write_panel() {
    printf '{"format": 1, "root": {"name": "Pad", "children": [{"name": "Stick", "components": [{"type": "%s", "fields": %s}]}]}}\n' \
        "$1" "$2" >"$panel"
}
# Refused with exit status 1 and one line holding TEXT.
refused() {
    run && fail "$1 was packed"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$1 gave more than one line"
    grep -qF "$2" "$work/err" || fail "$1: the line does not say \"$2\""
}

write_panel MeshRenderer '{"color": [1, 0, 0]}'
printf 'local speed = 3\nfunction Main() return speed end\n' >"$script"
run || fail "a panel of the client's types does not pack"
write_panel SimpleJoystick '{"MovementRange": 80}'
run || fail "a joystick of the client's own library does not pack"

write_panel MeshRendrer '{}'
refused "a misspelt type" "UI_Pad.template.json: not a valid template (Pad/Stick: MeshRendrer: there is no such component type (the nearest types: MeshRenderer"
write_panel MeshRenderer '{"colr": [1, 0, 0]}'
refused "a field the type lacks" "UI_Pad.template.json: not a valid template (Pad/Stick: MeshRenderer: \"colr\" is not a field of the type (its fields: color"
write_panel SimpleJoystick '{"MovementRange": "far"}'
refused "a value of the wrong type" "UI_Pad.template.json: not a valid template (Pad/Stick: SimpleJoystick: \"MovementRange\" has a value of the wrong form"
write_panel ZarvoCmtTimeLineCtrl '{"Length": 4.5}'
refused "a fraction for a whole-number field" "UI_Pad.template.json: not a valid template (Pad/Stick: ZarvoCmtTimeLineCtrl: \"Length\" cannot hold 4.5)"
write_panel ZarvoCmtTimeLineCtrl '{"Length": 45.0}'
run || fail "a whole number written with a point does not pack"
printf '{"format": 1, "root": {"name": "Pad", "children": [{"name": "Stick", "components": [{"type": "MeshRenderer", "feilds": {"color": [1, 0, 0]}}]}]}}\n' >"$panel"
refused "a component's misspelt key" "UI_Pad.template.json: not a valid template (/Pad/Stick component 0: \"feilds\" is not a key of a component (its keys: type, id, enabled, fields))"
printf '{"format": 1, "root": {"name": "Pad", "childs": [{"name": "Stick"}]}}\n' >"$panel"
refused "an object's misspelt key" "UI_Pad.template.json: not a valid template (/Pad: \"childs\" is not a key of an object (its keys: name, id, tag, layer, active, position, rotation, scale, components, children))"

write_panel MeshRenderer '{"materials": [{"$asset": {"bundle": "art.vbdl", "name": "Wall"}}]}'
refused "a reference to a bundle that is none" "UI_Pad.template.json: an asset reference names nothing (Pad/Stick: MeshRenderer: \"materials\": asset \"Wall\" of bundle \"art.vbdl\": there is no such bundle in the content)"
mkdir -p "$work/content/art.vbdl" || exit 1
printf '{"shader": "Unlit/Color"}\n' >"$work/content/art.vbdl/Stone.mat.json"
refused "a reference to an asset that is none" "Pad/Stick: MeshRenderer: \"materials\": asset \"Wall\" of bundle \"art.vbdl\": the bundle has no such asset)"
mv "$work/content/art.vbdl/Stone.mat.json" "$work/content/art.vbdl/Wall.mat.json"
run || fail "a panel naming a material of another bundle does not pack"

# A material of a shader the client lacks, a material naming itself as its texture, an image whose
# header claims 16384 x 16384 pixels (its 33 bytes are all there is of it).
wall=$work/content/art.vbdl/Wall.mat.json
printf '{"shader": "Nope/Thing"}\n' >"$wall"
refused "a material of an unknown shader" "Wall.mat.json: the shader \"Nope/Thing\" is none this client has (its shaders: "
printf '{"shader": "Unlit/Texture", "properties": {"_MainTex": {"$asset": {"bundle": "art.vbdl", "name": "Wall"}}}}\n' >"$wall"
refused "a material naming itself" "Wall.mat.json: an asset reference names nothing (\"properties\": \"_MainTex\": asset \"Wall\" of bundle \"art.vbdl\" is a material, not of a kind the field takes (texture))"
# A shader a library of the client gives its material kind (the scenes' blur) is one it has.
printf '{"shader": "VeskGame/Efx/RapidBlurEffect"}\n' >"$wall"
run || fail "a material of the scenes' blur shader does not pack"
printf '{"shader": "Unlit/Color"}\n' >"$wall"
printf '\211PNG\r\n\032\n\0\0\0\rIHDR\0\0\100\0\0\0\100\0\010\006\0\0\0\0\0\0\0' >"$work/content/art.vbdl/Huge.png"
refused "an image beyond the limit" "Huge.png: its image is 16384 x 16384 pixels, more than the 2048 x 2048 a texture may be"
rm "$work/content/art.vbdl/Huge.png"
run || fail "the panel and its material do not pack again"

write_panel MeshRenderer '{"color": [1, 0, 0]}'
printf 'local speed = 3\nfunction Main(\n  return speed\nend\n' >"$script"
refused "a script that does not compile" "Main.lua.bytes: the script does not compile: Main.lua:3:"
echo "bundlepack refusals test passed"
