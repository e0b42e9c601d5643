-- Drives the headless client: the bound state is there before the frame loop.
assert(type(ClientFramework.LuaManager) == "table")
assert(ZarvoEngine.Vector3 == Vector3)
local go = ZarvoEngine.SceneObject.New("Scripted")
assert(go.name == "Scripted")
go.transform.position = Vector3.New(1, 2, 3)
assert(go.transform.position == Vector3.New(1, 2, 3))
Debug.Log("script ran: " .. tostring(go))
