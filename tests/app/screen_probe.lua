-- The screen as scripts and the UI root see it, logged in each frame in which any of it changed:
-- the screen's size, the UI root's canvas in canvas units (laid out for this frame), the width-or-
-- height match the root's per-frame fitting gives its scaler, and the UI camera's aspect. A bar
-- along the bottom of the panel root shows the layout in the frame's pixels.
local camera = ClientFramework.Util.GetUICamera()
local canvas = ShowUIModelBase.UICanvasObj
-- As a UI root template carries it: the match follows the screen's shape every frame.
canvas:AddComponent("UpdateMatchWidthOrHeight")
local rect = canvas:GetComponent("RectTransform")
local scaler = canvas:GetComponent("CanvasScaler")
-- A blue bar 100 canvas units high along the bottom of the panel root, which stretches with it.
local bar = ZarvoEngine.SceneObject.New("Bar")
bar.layer = 5
local barRect = bar:AddComponent("RectTransform")
bar.transform:SetParent(canvas.transform:Find("GUIRoot"), false)
barRect.anchorMin = Vector2.New(0, 0)
barRect.anchorMax = Vector2.New(1, 0)
barRect.pivot = Vector2.New(0.5, 0)
barRect.sizeDelta = Vector2.New(0, 100)
barRect.anchoredPosition = Vector2.New(0, 0)
bar:AddComponent("Image").color = Color.New(0, 0, 1, 1)

local n, shown = 0, nil
LateUpdateBeat:Add(function()
    n = n + 1
    ZarvoEngine.Canvas.ForceUpdateCanvases()
    local size = rect.sizeDelta
    local text = string.format("screen %d x %d, root %.1f x %.1f, match %d, aspect %.2f", ZarvoEngine.Screen.width,
        ZarvoEngine.Screen.height, size.x, size.y, scaler.matchWidthOrHeight, camera.aspect)
    if text ~= shown then
        shown = text
        Debug.Log("[Probe] frame " .. n .. ": " .. text)
    end
    if n == 3 then Debug.Log("[Probe] ready") end
end)
