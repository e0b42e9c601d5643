#pragma once
#include <string>
#include <vector>

#include "engine/world/Runtime.h"

namespace testing_support {

// A runtime with a manual real-time clock, so tests step frames and time exactly.
class TestRuntime : public engine::Runtime {
  public:
    TestRuntime() {
        SetRealTimeSource([this] { return realTime; });
    }
    // Runs a frame of dt seconds, advancing real time by the same amount.
    void Frame(float dt = 0.02f) {
        realTime += dt;
        RunFrame(dt);
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }
    double realTime = 0;
};

}  // namespace testing_support
