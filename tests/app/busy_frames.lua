-- Returns at once; every frame's update then keeps the frame busy for a while and returns.
Debug.Log("busy frames")
UpdateBeat:Add(function()
    local until_ = os.clock() + 0.02
    while os.clock() < until_ do end
end)
