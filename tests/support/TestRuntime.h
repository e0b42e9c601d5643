#pragma once
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/world/Runtime.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"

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
    // A frame against a live peer (a server process, a socket): the client's time runs at most
    // ten times as fast as the real clock, so a loaded machine's peer still answers within the
    // client's time-outs, and long pauses still pass quickly.
    void LiveFrame(float dt) {
        Frame(dt);
        const auto least = std::chrono::duration<double>(static_cast<double>(dt) / 10.0);
        std::this_thread::sleep_for(
            std::max<std::chrono::duration<double>>(least, std::chrono::milliseconds(1)));
    }
    // Destroys every root object of the loaded scenes now (tear-downs, while what the objects'
    // hooks reach still exists).
    void DestroyAllRoots() {
        for (engine::Scene* scene : LoadedScenes()) {
            auto roots = scene->Roots();
            for (engine::SceneObject* root : roots)
                DestroyNow(root);
        }
    }
    double realTime = 0;
};

}  // namespace testing_support
