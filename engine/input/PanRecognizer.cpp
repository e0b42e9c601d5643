/*
 * Turns the tracked fingers' mean position into a pan: frames in which no finger joins or leaves
 * add to the travel, and the last lift raises completed if the pan was recognised, then clears the
 * state for the next.
 */
#include "engine/input/PanRecognizer.h"

#include <algorithm>

namespace engine {

void PanRecognizer::Reset() {
    GestureRecognizer::Reset();
    travel_ = 0;
}

void PanRecognizer::Process(const GestureFrame& frame) {
    TrackResult track = Track(frame);
    if (tracked_.empty()) return;
    delta_ = Vector2::zero;
    const auto active =
        std::count_if(tracked_.begin(), tracked_.end(), [](const Tracked& t) { return !t.ended; });
    if (!track.began && !track.ended && active >= MinTouches()) {
        const Vector2 movement = location_ - previous_;
        if (movement.sqrMagnitude() > 0) {
            delta_ = movement;
            travel_ += movement.magnitude();
            if (state_ != State::Recognized &&
                travel_ / frame.pixelsPerCentimetre + kLimitAllowance >= minPanDistanceCm)
                state_ = State::Recognized;
            if (state_ == State::Recognized) recognized.Invoke(*this);
        }
    }
    if (AllEnded()) {
        // Raised before Reset, which zeroes the travel that a handler may still ask for.
        if (state_ == State::Recognized) completed.Invoke(*this);
        Reset();
        return;
    }
    if (track.ended) DropEnded();
    previous_ = MeanPosition(true);
}

}  // namespace engine
