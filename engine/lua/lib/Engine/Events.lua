-- Script events and the per-frame functions the looper calls.
local Event = {}
Event.__index = Event

function Event.New(name)
    return setmetatable({ name = name, handlers = {} }, Event)
end

function Event:Add(fn, obj)
    self.handlers[#self.handlers + 1] = { fn = fn, obj = obj }
end

function Event:Remove(fn, obj)
    for i = #self.handlers, 1, -1 do
        local h = self.handlers[i]
        if h.fn == fn and h.obj == obj then
            table.remove(self.handlers, i)
            return
        end
    end
end

function Event:Count()
    return #self.handlers
end

function Event:Fire(...)
    -- A copy, so handlers may add or remove handlers while the event fires.
    local list = { unpack(self.handlers) }
    for i = 1, #list do
        local h = list[i]
        local ok, err
        if h.obj ~= nil then
            ok, err = xpcall(function(...) return h.fn(h.obj, ...) end, debug.traceback, ...)
        else
            ok, err = xpcall(h.fn, debug.traceback, ...)
        end
        if not ok then
            Debug.LogError(err)
        end
    end
end

ScriptEvent = Event
UpdateBeat = Event.New("Update")
LateUpdateBeat = Event.New("LateUpdate")
FixedUpdateBeat = Event.New("FixedUpdate")

function Update(deltaTime, unscaledDeltaTime)
    UpdateBeat:Fire(deltaTime, unscaledDeltaTime)
end

function LateUpdate()
    LateUpdateBeat:Fire()
end

function FixedUpdate(fixedDeltaTime)
    FixedUpdateBeat:Fire(fixedDeltaTime)
end
