-- Hands the client over to the game scripts the way the end of the resource update and the login
-- manager will: the game manager's Init, which starts "Main.lua", "PreLoad", "Base/Game_C",
-- Game.OnInitOK and "Base/EventManager" on the next frame in a fresh script state. Used by
-- ./run.sh and the tests with `gameclient --script` while the client has no login manager yet.
local gm = ClientFramework.LuaHelper.GetGameManager()
assert(gm, "the start-up registered no GameManager")
gm:Init()
