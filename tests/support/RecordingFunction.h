#pragma once
#include <vector>

#include "shell/ScriptValue.h"

namespace testing_support {

// A script function that keeps the arguments of every call.
struct RecordingFunction : shell::ScriptFunction {
    bool IsAlive() const override { return alive; }
    void Dispose() override { alive = false; }
    void Call(const shell::ScriptValues& args) override { calls.push_back(args); }
    bool alive = true;
    std::vector<shell::ScriptValues> calls;
};

}  // namespace testing_support
