-- What a script sees of the client it runs in.

-- The boot text's global flags are set before the file runs.
assert(MODULE_GAMECLIENT == true, "MODULE_GAMECLIENT")
assert(VERSION_2_0_7_OR_NEWER == true and VERSION_1_0_0_OR_NEWER == true, "the version flags")
assert(GM_GAMECLIENT == false and GAMECLIENT_SDKMODE == true, "GM_GAMECLIENT and GAMECLIENT_SDKMODE")

-- Component types are known by name.
local go = ZarvoEngine.SceneObject.New("Probe")
local t = go:GetComponent("Transform")
assert(t ~= nil and t:GetInstanceID() == go.transform:GetInstanceID(), "the transform by name")
assert(go:AddComponent("Transform") == nil, "a second transform")
assert(go:GetComponent("DebugLog") == nil, "no DebugLog yet")
assert(go:AddComponent("DebugLog") ~= nil and go:GetComponent("DebugLog") ~= nil, "DebugLog by name")
assert(go:AddComponent("LuaManager") ~= nil, "LuaManager by name")

-- Modules come through the script reader only; the native ones are the state's own.
assert(type(require("socket.core").gettime) == "function", "socket.core is the opened table")
assert(require("lpeg") == lpeg and require("protobuf.c") == protobuf.c, "lpeg and protobuf.c are the opened tables")
local ok, err = pcall(require, "cwd_module")
assert(not ok and err:find("module 'cwd_module' not found", 1, true), "a module of the current folder: " .. tostring(err))

Debug.Log("client seen")
