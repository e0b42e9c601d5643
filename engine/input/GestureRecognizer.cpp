/*
 * Keeps the list of fingers a recogniser follows and derives its start and current locations from
 * them. Track updates the list from a frame's touches; ended fingers stay until DropEnded, so
 * their last positions can still be used.
 */
#include "engine/input/GestureRecognizer.h"

#include <algorithm>

#include "engine/input/GestureKit.h"

namespace engine {

void GestureRecognizer::Reset() {
    tracked_.clear();
    state_ = State::Possible;
    delta_ = Vector2::zero;
}

GestureRecognizer::TrackResult GestureRecognizer::Track(const GestureFrame& frame) {
    TrackResult result;
    for (const Touch& t : frame.touches) {
        auto it = std::find_if(tracked_.begin(), tracked_.end(),
                               [&](const Tracked& x) { return x.fingerId == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            if (it != tracked_.end()) continue;
            // A negative maxTouches_ means no limit. Ended fingers not yet dropped still take up a
            // place.
            if (maxTouches_ < 0 || static_cast<int>(tracked_.size()) < maxTouches_) {
                // Runs before the finger is added, since an empty list is what marks it as the
                // first; later fingers keep that first answer.
                if (tracked_.empty()) GestureKit::TestUi(t.position, beganOverUi_, blocking_);
                tracked_.push_back({t.fingerId, t.position, t.position});
                result.began = true;
            } else {
                result.extra = true;
            }
            continue;
        }
        // Skips fingers that were refused, or went down before a Reset; they stay ignored until
        // they go down again.
        if (it == tracked_.end()) continue;
        it->position = t.position;
        if (!t.Active()) {
            it->ended = true;
            it->cancelled = t.phase == TouchPhase::Canceled;
            result.ended = true;
        }
    }
    if (result.began) {
        Vector2 sum;
        for (const Tracked& x : tracked_)
            sum += x.start;
        // Recomputed when a finger joins: starts at (0,0) and (10,0) give (5,0).
        startLocation_ = tracked_.empty() ? Vector2::zero : sum / static_cast<float>(tracked_.size());
    }
    location_ = MeanPosition(false);
    return result;
}

bool GestureRecognizer::AllEnded() const {
    // Also true when no finger is tracked.
    return std::all_of(tracked_.begin(), tracked_.end(), [](const Tracked& x) { return x.ended; });
}

void GestureRecognizer::DropEnded() {
    std::erase_if(tracked_, [](const Tracked& x) { return x.ended; });
}

Vector2 GestureRecognizer::MeanPosition(bool activeOnly) const {
    Vector2 sum;
    int n = 0;
    for (const Tracked& x : tracked_) {
        if (activeOnly && x.ended) continue;
        sum += x.position;
        ++n;
    }
    // With nothing to average, the last known location stands, which also avoids dividing by zero.
    return n == 0 ? location_ : sum / static_cast<float>(n);
}

}  // namespace engine
