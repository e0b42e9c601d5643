#pragma once
#include <functional>
#include <vector>

#include "shell/ScriptValue.h"

namespace testing_support {

// A script function that keeps the arguments of every call, then runs onCall when set (what the
// script would do in answer).
struct RecordingFunction : shell::ScriptFunction {
    bool IsAlive() const override { return alive; }
    void Dispose() override { alive = false; }
    void Call(const shell::ScriptValues& args) override {
        calls.push_back(args);
        if (onCall) onCall();
    }
    bool alive = true;
    std::vector<shell::ScriptValues> calls;
    std::function<void()> onCall;
};

}  // namespace testing_support
