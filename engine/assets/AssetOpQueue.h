#pragma once
#include <cstddef>
#include <functional>

namespace engine {

// Work of asynchronous asset operations (bundle opens, asset loads, sweeps), run in the input phase
// of a later frame of the current runtime, in the order it was posted. Without a runtime there is
// no later frame: the work runs at once.
class AssetOpQueue {
  public:
    static void Post(std::function<void()> work);
    // Work posted to the current runtime and not run yet.
    static size_t Pending();
};

}  // namespace engine
