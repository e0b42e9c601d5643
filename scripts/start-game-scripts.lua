-- Runs the content's game scripts without the start-up path, in the order the game manager runs
-- them ("Main.lua" and Main, "PreLoad", "Base/Game_C", Game.OnInitOK, "Base/EventManager"), in the
-- client's script state. The scripts must be loose files in the package's "lua" folder first, as
-- scripts/stage-scripts.sh copies them out of the content's script bundles:
--
--   scripts/stage-scripts.sh content /tmp/pkg
--   build/release/app/gameclient --package /tmp/pkg --script scripts/start-game-scripts.lua --frames 30
--
-- When the global GameServer ("HOST:PORT") is set by whoever runs this file, it points the login
-- at that server and raises "ShowLoginUI" as the login manager does once the login scene is up.
-- The tests of the demo scripts use it (tests/app/content_scripts_test.sh); the client's own
-- start-up path (./run.sh) reads the scripts from the downloaded bundles instead.
local lua = ClientFramework.LuaHelper.GetLuaManager()
assert(lua, "the start-up registered no LuaManager")
local ok, err = pcall(lua.DoFile, lua, "Main.lua")
if not ok and tostring(err):find("cannot open Main.lua", 1, true) then
    error("no Main.lua in the package's lua folder: copy the content's scripts there first with "
          .. "scripts/stage-scripts.sh CONTENT PACKAGE, and give the client --package PACKAGE", 0)
elseif not ok then
    error(err, 0)
end
Main()
lua:DoFile("PreLoad")
lua:DoFile("Base/Game_C")
Game.OnInitOK()
lua:DoFile("Base/EventManager")
if GameServer then
    -- What the server list gives the launcher: the login and game addresses and the zone.
    local urls = System.Collections.Generic.List_string.New()
    urls:Add(GameServer)
    Client.LoginUrls = urls
    Client.GameUrls = urls
    Client.Zone = 1
    -- The login manager takes its place on its first frame.
    local function raise()
        if not LoginManager.Instance then return end
        UpdateBeat:Remove(raise)
        LoginManager.CallLuaFunction("ShowLoginUI")
    end
    UpdateBeat:Add(raise)
end
