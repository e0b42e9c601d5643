#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

Sequence::Sequence() : Tween(0) {
    SetEase(Ease::Linear);
}

bool Sequence::Place(double at, const std::shared_ptr<Tween>& tween) {
    if (!tween || tween.get() == this) {
        Log::Error("[Tween]a sequence takes another tween");
        return false;
    }
    if (IsPlaying() || IsComplete() || !IsActive()) {
        Log::Error("[Tween]a sequence takes tweens only before it starts");
        return false;
    }
    if (tween->inSequence_ || tween->IsPlaying() || tween->IsComplete() || !tween->IsActive()) {
        Log::Error("[Tween]a tween that runs, ended or is in a sequence cannot join another");
        return false;
    }
    if (TweenRunner* runner = TweenRunner::Find()) runner->Release(*tween);
    tween->inSequence_ = true;
    tween->tick_->running = false;
    members_.push_back({at, tween});
    const double span = tween->Delay() + tween->Duration();
    SetDuration(static_cast<float>(std::max(static_cast<double>(Duration()), at + span)));
    placedAny_ = true;
    return true;
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    const double at = end_;
    if (Place(at, tween)) {
        lastStart_ = at;
        end_ = at + tween->Delay() + tween->Duration();
    }
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    const double at = lastStart_;
    if (Place(at, tween)) end_ = std::max(end_, at + tween->Delay() + tween->Duration());
    return *this;
}

Sequence& Sequence::Insert(float at, const std::shared_ptr<Tween>& tween) {
    Place(at > 0 ? at : 0, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (seconds > 0 && !IsPlaying() && !IsComplete()) {
        end_ += seconds;
        SetDuration(static_cast<float>(std::max(static_cast<double>(Duration()), end_)));
    }
    return *this;
}

void Sequence::Apply(float eased) {
    const double time = static_cast<double>(eased) * Duration();
    for (const Member& m : members_)
        m.tween->SeekFromSequence(time - m.start);
}

}  // namespace engine
