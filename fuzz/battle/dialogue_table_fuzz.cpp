// fuzz-libs: boot
// fuzz-options: -max_len=16384 -timeout=30 -entropic=0 -dict=fuzz/dicts/json.dict
// The dialogue table ("normal/DialogueBase") from outside bytes, played through its stages as the
// dialogue scripts drive them: the input is the table, a 0x1E byte, and a script of operations
// (two bytes each: the operation, its argument). The dialogue script module keeps every action it
// is given; an operation plays a stage, has one of the last eight actions fire an event (at once
// or after a delay), resets the manager or asks it what scripts ask. An operation whose first byte
// has its high bit set runs from inside the next callback the stage makes (start, end or close),
// as a script that answers there would; the others run in turn, and bit 6 lets a frame pass
// after one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <lua.hpp>
#include <string>
#include <vector>

#include "FuzzClient.h"
#include "FuzzInput.h"
#include "battle/dialogue/DialogueMgr.h"
#include "engine/lua/LuaState.h"

namespace {

constexpr const char* kScript = R"(
acts = {}
local at, depth = 1, 0
local function byte()
    if at > #ops then return nil end
    at = at + 1
    return ops:byte(at - 1)
end
local function act(n)
    if n >= #acts then return nil end
    return acts[#acts - n]
end
-- One operation: nil when the script has ended, else whether a frame passes after it.
function Step()
    local op = byte()
    if not op then return nil end
    local arg = byte() or 0
    local mgr = ClientFramework.LuaHelper.GetDialogueMgr()
    local kind = op % 8
    local chosen = act(math.floor(op / 8) % 8)
    if kind == 0 then mgr:PlayStage(arg)
    elseif kind <= 4 then if chosen then chosen:DialogueFireEvent(kind - 1, arg) end
    elseif kind == 5 then if chosen then chosen:DialogueFireEvent((arg % 4) * 0.05, arg % 5, math.floor(arg / 5)) end
    elseif kind == 6 then mgr:OnReset()
    else
        mgr:FireEvent(arg % 6, arg)
        local _ = mgr:GetCurStepActionCount()
        if arg % 2 == 1 then local _ = mgr.StageId end
    end
    return op % 128 >= 64
end
local function answer()
    if depth >= 8 or at > #ops or ops:byte(at) < 128 then return end
    depth = depth + 1
    pcall(Step)
    depth = depth - 1
end
GL_DialogueCtrl = {
    OnStartCallBack = function(a)
        acts[#acts + 1] = a
        local _ = a.DStageID + a.DStepID + a.DoNotOperating + a:GetStepInfo().step_index
        answer()
    end,
    OnEndCallBack = function(stage, entry) answer() end,
    OnCloseUICallBack = function() answer() end,
}
-- 0: the script has ended; 1: go on; 2: go on after a frame.
function Next()
    local ok, frame = pcall(Step)
    if ok and frame == nil then return 0 end
    return (ok and frame) and 2 or 1
end
)";

constexpr int kMaxSteps = 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Text(data, size), 2);
    fuzz::Client client;
    client.bundles->files[std::string("Config/") + DialogueMgr::kTable + ".json"] = parts[0];
    lua_State* L = client.manager->State()->L();
    lua_pushlstring(L, parts[1].data(), parts[1].size());
    lua_setglobal(L, "ops");
    if (!client.Run(kScript)) std::abort();
    for (int i = 0; i < kMaxSteps; ++i) {
        lua_getglobal(L, "Next");
        if (lua_pcall(L, 0, 1, 0) != 0) std::abort();  // Next catches what the operations raise
        const lua_Integer next = lua_tointeger(L, -1);
        lua_pop(L, 1);
        if (next == 0) break;
        if (next == 2) client.runtime.Frame(fuzz::Client::Tick());
    }
    // What is still pending gets its time, then the manager ends what plays.
    client.runtime.Frames(8, fuzz::Client::Tick());
    if (DialogueMgr* manager = DialogueMgr::GetInst()) manager->OnReset();
    client.runtime.Frame(fuzz::Client::Tick());
    return 0;
}
