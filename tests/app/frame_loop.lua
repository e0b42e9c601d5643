-- Returns at once, but the first frame's update never does.
UpdateBeat:Add(function()
    Debug.Log("looping in a frame")
    while true do end
end)
