#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The class-wide state a run builds up (singletons, service slots, caches, class-wide settings).
// Each owner registers how to put its state back once, where the state lives (a namespace-scope
// registration in its own source file, or the first use of a function-local slot); ResetAll runs
// every registered reset, the newest first, so a fresh run (a test) starts from the state of a
// process that has just begun. Main thread only.
class StaticState {
  public:
    // Registers a reset under a name (for Names()); returns true so it can initialise a static.
    static bool Register(std::string name, std::function<void()> reset);
    static void ResetAll();
    static std::vector<std::string> Names();
};

}  // namespace engine
