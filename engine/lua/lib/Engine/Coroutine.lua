-- Script threads that wait across frames, driven by the native wait bridge.
local native = EngineNative
local create, resume, yield, running, status = coroutine.create, coroutine.resume, coroutine.yield, coroutine.running, coroutine.status

local function check(co, ok, err)
    if not ok then
        error(debug.traceback(co, err), 0)
    end
end

-- Runs f as a script thread at once; returns the thread.
function coroutine.start(f, ...)
    local co = create(f)
    check(co, resume(co, ...))
    return co
end

-- Never resumes the thread again.
function coroutine.stop(co)
    if co ~= nil then
        native.StopWait(co)
    end
end

local function wait(kind, value)
    local co = running()
    if co == nil then
        error("a wait must run inside a script thread", 2)
    end
    native.Wait(kind, co, value)
    return yield()
end

function coroutine.wait(seconds) return wait(1, seconds) end
function coroutine.step() return wait(2) end
function coroutine.waitforfixedupdate() return wait(3) end
function coroutine.waitforendofframe() return wait(4) end
function coroutine.waitforasyncop(op) return wait(5, op) end

-- A function that runs f as a script thread each time it is called (start with arguments).
function coroutine.wrapstart(f)
    return function(...)
        return coroutine.start(f, ...)
    end
end

coroutine.status = status
