/*
 * Three recognisers built on Track: a press held in place for a set time, a rectangle that reports
 * the first finger in and the last one out, and a pad that reports the movement of the fingers'
 * mean. Each returns early while it follows no finger and resets once all have ended.
 */
#include "engine/input/LongPressRecognizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LongPressRecognizer::Process(const GestureFrame& frame) {
    const TrackResult track = Track(frame);
    if (tracked_.empty()) return;
    if (track.began) {
        startTime_ = frame.now;  // the press is timed from its last finger
        if (state_ == State::Recognized) state_ = State::Failed;
    }
    const double limit = allowableMovementCm + kLimitAllowance;
    for (const Tracked& t : tracked_)
        if ((t.position - t.start).magnitude() / frame.pixelsPerCentimetre > limit || t.cancelled)
            state_ = State::Failed;
    const bool enough = requiredTouches < 0 || TouchCount() == requiredTouches;
    // With a duration of 0.5, a press begun at 2.0 is recognised at 2.5, provided no finger lifts
    // in that frame.
    if (state_ == State::Possible && enough && !track.ended &&
        double(frame.now) - double(startTime_) + kLimitAllowance >= double(duration)) {
        state_ = State::Recognized;
        recognized.Invoke(*this);
    }
    if (AllEnded()) Reset();
}

GestureFrame AnyTouchRecognizer::Inside(const GestureFrame& frame, std::vector<Touch>& kept) const {
    // Only the touch-down is tested against the rectangle, so a followed finger may slide out of
    // it.
    for (const Touch& t : frame.touches)
        if (t.phase != TouchPhase::Began || frame_.Contains(t.position)) kept.push_back(t);
    return GestureFrame{kept, frame.pixelsPerCentimetre, frame.now};
}

void AnyTouchRecognizer::Process(const GestureFrame& frame) {
    std::vector<Touch> kept;
    const bool wasIdle = tracked_.empty();
    Track(Inside(frame, kept));
    if (tracked_.empty()) return;
    if (wasIdle) entered.Invoke(*this);
    if (AllEnded()) {
        exited.Invoke(*this);
        Reset();
    } else {
        DropEnded();
    }
}

void TouchPadRecognizer::Process(const GestureFrame& frame) {
    std::vector<Touch> kept;
    const Vector2 before = location_;
    const bool wasIdle = tracked_.empty();
    const TrackResult track = Track(Inside(frame, kept));
    if (tracked_.empty()) return;
    if (wasIdle) entered.Invoke(*this);
    // A finger joining or leaving moves the mean without being movement.
    delta_ = (wasIdle || track.began || track.ended) ? Vector2::zero : location_ - before;
    if (delta_.sqrMagnitude() > 0) {
        state_ = State::Recognized;
        recognized.Invoke(*this);
    }
    if (AllEnded()) {
        // Runs even if no movement was reported, and before Reset clears the gesture.
        completed.Invoke(*this);
        exited.Invoke(*this);
        Reset();
    } else {
        DropEnded();
    }
}

}  // namespace engine
