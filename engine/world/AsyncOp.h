#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// An operation that completes on a later frame (bundle opens, asset and scene loads, sweeps, web
// requests). Its owner advances it in the frame loop's input phase and calls Complete once.
class AsyncOp {
  public:
    virtual ~AsyncOp() = default;

    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : progress_; }
    void SetProgress(float p) { progress_ = p; }

    // Runs when the operation completes; at once when it already has.
    void OnCompleted(std::function<void(AsyncOp&)> callback);
    void Complete();

  private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<std::function<void(AsyncOp&)>> completed_;
};

}  // namespace engine
