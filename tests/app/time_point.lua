-- A script's real-time and game-time points, three logic frames on: the timers announce them.
local LuaHelper = ClientFramework.LuaHelper
LuaHelper.RegesiterTimerCallBack(function(tick, scalable)
    Debug.Log("time point " .. tostring(tick) .. " reached, game time " .. tostring(scalable))
end)
Debug.Log("points at " .. LuaHelper.RegisterNormalTimePoint(3) .. " and " .. LuaHelper.RegisterScalableTimePoint(3))
