/*
 * Keeps callbacks until the operation is done, then runs them in the order they were added.
 */
#include "engine/world/AsyncOp.h"

namespace engine {

void AsyncOp::OnCompleted(std::function<void(AsyncOp&)> callback) {
    if (done_) {
        callback(*this);
        return;
    }
    completed_.push_back(std::move(callback));
}

void AsyncOp::Complete() {
    if (done_) return;
    // Set before the callbacks run, so one added from inside a callback runs at once.
    done_ = true;
    progress_ = 1.0f;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& cb : callbacks)
        cb(*this);
}

}  // namespace engine
