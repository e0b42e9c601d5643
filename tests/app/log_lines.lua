-- Log lines of every kind a script makes: direct, a failing event handler, a failing thread.
Debug.Log("script info line")
Debug.LogWarning("script warning line")
Debug.LogError(debug.traceback("script traceback line"))
UpdateBeat:Add(function() error("handler failure line") end)
coroutine.start(function()
    coroutine.step()
    error("thread failure line")
end)
