#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "battle/core/TimelineModes.h"
#include "shell/ScriptValue.h"

// Cut-scene times are seconds in the templates and frames at run time: the single-precision
// product time × rate, rounded to nearest with halves to even. A product beyond the 32-bit range
// (or none, NaN) is the end of the range on its side, INT32_MAX for NaN: a start there is never
// reached and an end there never comes before the timeline's own; CutsceneFrameFits tells it.
bool CutsceneFrameFits(float seconds, float frameRate);
int32_t CutsceneFrameOf(float seconds, float frameRate);

// A callback without arguments that scripts can also read back: a native function, or the script
// function it was made from (kept so that a read gives that function again).
#include <functional>
#include <memory>

#include "shell/ScriptValue.h"

struct CutsceneCallback {
    std::function<void()> fn;
    std::shared_ptr<shell::ScriptFunction> script;

    CutsceneCallback() = default;
    template <class F>
    requires std::is_invocable_v<F&> CutsceneCallback(F f) : fn(std::move(f)) {}
    CutsceneCallback(std::nullptr_t) {}
    explicit operator bool() const { return static_cast<bool>(fn); }
    void operator()() const { fn(); }
};
