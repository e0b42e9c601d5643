-- Returns at once, but the first frame's update never does (its loop calls a C function, so the
-- interpreter runs it and the interrupt's hook reaches it).
UpdateBeat:Add(function()
    Debug.Log("looping in a frame")
    while true do os.clock() end
end)
