/*
 * Follows a finger from down to lift, marking the state failed as soon as a limit is broken and
 * judging the time at the lift, when Reset clears the state for the next tap.
 */
#include "engine/input/TapRecognizer.h"

#include <cmath>

namespace engine {

void TapRecognizer::Process(const GestureFrame& frame) {
    TrackResult track = Track(frame);
    if (tracked_.empty()) return;
    if (track.began) startTime_ = frame.now;
    if (track.extra) state_ = State::Failed;
    const double limit = maxDeltaMovementCm + kLimitAllowance;
    for (const Tracked& t : tracked_) {
        const double dx = std::fabs(t.position.x - t.start.x) / frame.pixelsPerCentimetre;
        const double dy = std::fabs(t.position.y - t.start.y) / frame.pixelsPerCentimetre;
        if (dx > limit || dy > limit || t.cancelled) state_ = State::Failed;
    }
    if (!AllEnded()) return;
    // The times are subtracted as doubles, so the subtraction adds no float rounding of its own.
    const bool inTime = double(frame.now) - double(startTime_) <= double(maxDuration) + kLimitAllowance;
    if (state_ != State::Failed && inTime) {
        state_ = State::Recognized;
        recognized.Invoke(*this);
    }
    Reset();
}

}  // namespace engine
