#!/bin/sh
# The recipes of docs/first-game.md ("6. Recipes"), done as the page says on a copy of the demo
# content: every file the page gives (a line "File `content/...`:" before its block) written, its
# shell steps run, the changes it describes made with the blocks it gives; then the content packs
# and the pack holds what each recipe added: the panel's template and script, the model, its
# texture and material, the town's new object with the bundle it names as a dependency, and the
# sound with its row in the audio table. A recipe's reference to nothing fails the pack, naming it.
# Usage: recipes_test.sh BUNDLEPACK SOURCE_ROOT WORKDIR
set -u
pack=$1 source=$2 work=$3
fail() { echo "bundlepack first game recipes test failed: $*"; cat "$work/out" 2>/dev/null; exit 1; }
rm -rf "$work" && mkdir -p "$work/root" && cp -R "$source/content" "$work/root/content" &&
  ln -s "$source/assets" "$work/root/assets" || exit 1
python3 - "$source/docs/first-game.md" "$work/root" <<'PY' || fail "the recipes could not be followed"
import json, re, subprocess, sys
page, root = sys.argv[1], sys.argv[2]
text = open(page, encoding="utf-8").read()
recipes = text[text.index("## 6. Recipes"):text.index("## Where to go next")]
# The fenced blocks, each with the prose before it.
blocks, prose, at = [], "", 0
for m in re.finditer(r"```(\w*)\n(.*?)```", recipes, re.S):
    blocks.append((recipes[at:m.start()], m.group(1), m.group(2)))
    at = m.end()
def path_of(before):
    files = re.findall(r"File `(content/[^`]+)`", before)
    return files[-1] if files else None
def edit(path, change):
    with open(f"{root}/{path}", encoding="utf-8") as f: old = f.read()
    new = change(old)
    assert new != old, path
    with open(f"{root}/{path}", "w", encoding="utf-8") as f: f.write(new)
for before, kind, body in blocks:
    tail = before[-400:]
    if kind == "sh":
        subprocess.run(["sh", "-ec", body], cwd=root, check=True)
    elif "PrefabDict.json.bytes` add the line" in tail:
        edit("content/lua_config_client.vbdl/PrefabDict.json.bytes", lambda s: s.replace("{\n", "{\n" + body, 1))
    elif 'Add this object to the `"roots"`' in tail:
        def add_root(s):
            scene = json.loads(s)
            scene["roots"].append(json.loads(body))
            return json.dumps(scene, indent=1)
        edit("content/scenes_town.vbdl/Scenes_Town.scene.json", add_root)
    elif "AudioConfig.json.bytes` add a row" in tail:
        edit("content/lua_config_client.vbdl/AudioConfig.json.bytes",
             lambda s: s[:s.rindex("]")].rstrip() + ",\n" + body.rstrip() + "\n]\n")
    elif path_of(before) and before.rfind("File `") > before.rfind("```"):
        with open(f"{root}/{path_of(before)}", "w", encoding="utf-8") as f: f.write(body)
for module in re.findall(r'`require "([^"]+)"` in `content/Lua_64.vbdl/PreLoad.lua.bytes`', recipes):
    edit("content/Lua_64.vbdl/PreLoad.lua.bytes", lambda s: s + f'require "{module}"\n')
PY
c=$work/root/content
"$pack" "$c" "$work/packed" >"$work/out" 2>&1 || fail "the content with the recipes does not pack"
server=$work/packed/server/Android
holds() {  # bundle, kind, name: the bundle's index lists an asset of that kind and name
  unzip -p "$server/$1" index.json 2>/dev/null | python3 -c '
import json, sys
assets = json.load(sys.stdin)["assets"]
sys.exit(0 if any(a.get("kind") == sys.argv[1] and a["name"] == sys.argv[2] for a in assets) else 1)' "$2" "$3" ||
    fail "$1 holds no $2 $3"
}

holds ui/panels.vbdl template ui_hello_panel
holds lua_ui_64.vbdl text UI_Hello_Panel.lua.bytes
holds props.vbdl model cottage
holds props.vbdl texture cottage
holds props.vbdl material Cottage
holds se.vbdl audio chime
grep -qF '"ui_hello_panel": "ui/panels.vbdl"' "$c/lua_config_client.vbdl/PrefabDict.json.bytes" || fail "PrefabDict names no bundle for the panel"
grep -qF '"path": "chime"' "$c/lua_config_client.vbdl/AudioConfig.json.bytes" || fail "the audio table has no row for the sound"
unzip -p "$server/Android" a/0 | python3 -c '
import json, sys
deps = {b["name"]: b["dependencies"] for b in json.load(sys.stdin)["bundles"]}
sys.exit(0 if "props.vbdl" in deps.get("scenes_town.vbdl", []) else 1)' || fail "the town does not depend on props.vbdl"
# A misspelt part: the pack fails and says where.
python3 - "$c/scenes_town.vbdl/Scenes_Town.scene.json" <<'PY' || fail "no cottage to misspell"
import json, sys
scene = json.load(open(sys.argv[1]))
cottage = next(r for r in scene["roots"] if r["name"] == "Cottage")
cottage["children"][0]["components"][0]["fields"]["mesh"]["$asset"]["part"] = "HouseC"
json.dump(scene, open(sys.argv[1], "w"), indent=1)
PY
"$pack" "$c" "$work/packed-wrong" >"$work/out" 2>&1 && fail "a reference to no part packed"
grep -q "Scenes_Town.scene.json: an asset reference names nothing (Cottage/Shape: MeshFilter: .*\"HouseC\"" "$work/out" || fail "the refusal does not name the scene, the object and the part"
echo "bundlepack first game recipes test passed"
