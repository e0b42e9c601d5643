-- A screen for the window test (1920 x 1080): a red button left of the middle and above it (its
-- centre 560 740 from the bottom left), a grey text field as far right of the middle (centre 1360
-- 740) and a blue bar along the bottom. A click turns the button green, and 30 frames later the
-- screen is settled; the field's text is logged as it changes, and so is Escape (the back key).
local E = ZarvoEngine
local function ui(name, parent)
    local go = E.SceneObject.New(name)
    go:AddComponent("RectTransform")
    if parent then go.transform:SetParent(parent.transform, false) end
    return go
end

local events = E.SceneObject.New("EventSystem")
events:AddComponent("EventSystem")
events:AddComponent("InputModule")
local canvas = ui("Canvas")
canvas:AddComponent("Canvas")
canvas:AddComponent("GraphicRaycaster")

local bar = ui("Bar", canvas)
local barRect = bar:GetComponent("RectTransform")
barRect.anchorMin = Vector2.New(0, 0)
barRect.anchorMax = Vector2.New(1, 0)
barRect.pivot = Vector2.New(0.5, 0)
barRect.sizeDelta = Vector2.New(0, 100)
barRect.anchoredPosition = Vector2.New(0, 0)
bar:AddComponent("Image").color = Color.New(0, 0, 1, 1)

local button = ui("Button", canvas)
local rect = button:GetComponent("RectTransform")
rect.sizeDelta = Vector2.New(300, 150)
rect.anchoredPosition = Vector2.New(-400, 200)
local image = button:AddComponent("Image")
image.color = Color.New(1, 0, 0, 1)
button:AddComponent("Button").onClick:AddListener(function()
    image.color = Color.New(0, 1, 0, 1)
    Debug.Log("[Probe] button clicked")
end)

local field = ui("Field", canvas)
local fieldRect = field:GetComponent("RectTransform")
fieldRect.sizeDelta = Vector2.New(300, 150)
fieldRect.anchoredPosition = Vector2.New(400, 200)
field:AddComponent("Image").color = Color.New(0.5, 0.5, 0.5, 1)
local input = field:AddComponent("InputField")
local shown = ""

local n, clickedAt = 0, nil
UpdateBeat:Add(function()
    n = n + 1
    if n == 3 then Debug.Log("[Probe] window ready") end
    if image.color.g > 0.5 and not clickedAt then clickedAt = n end
    -- The button's tint has faded by then: the screen stays as it is until the end.
    if clickedAt and n == clickedAt + 30 then Debug.Log("[Probe] screen settled") end
    if input.text ~= shown then
        shown = input.text
        Debug.Log("[Probe] field text: " .. shown)
    end
    if E.Input.GetKeyDown(27) then Debug.Log("[Probe] back key") end
end)
