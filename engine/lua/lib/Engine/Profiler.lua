-- The script profiler module: counts calls between start and stop.
local Profiler = { running = false, starts = 0, stops = 0, calls = 0 }

local function hook()
    Profiler.calls = Profiler.calls + 1
end

function Profiler.start(self)
    self = self or Profiler
    self.running = true
    self.starts = self.starts + 1
    debug.sethook(hook, "c")
end

function Profiler.stop(self)
    self = self or Profiler
    self.running = false
    self.stops = self.stops + 1
    debug.sethook()
end

return Profiler
