-- The game manager's Init, as the login manager calls it once the login scene is up: it starts the
-- game scripts on the next frame in a fresh script state.
local gm = ClientFramework.LuaHelper.GetGameManager()
assert(gm, "the start-up registered no GameManager")
gm:Init()
