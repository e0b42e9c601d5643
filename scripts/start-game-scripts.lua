-- Stands in for the launcher's hand-over while the client has neither its resource update panel
-- nor its scene loader: it runs the game scripts in the order the game manager runs them
-- ("Main.lua" and Main, "PreLoad", "Base/Game_C", Game.OnInitOK, "Base/EventManager"), in the
-- client's script state, points the login at the game server GameServer ("HOST:PORT", set by
-- whoever runs this file), and raises "ShowLoginUI" as the login manager does once the login
-- scene is up. Used by ./run.sh and the tests through `gameclient --script`.
local lua = ClientFramework.LuaHelper.GetLuaManager()
assert(lua, "the start-up registered no LuaManager")
lua:DoFile("Main.lua")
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
