/*
 * Runs a timed feed of text lines. The frame update counts seconds, and for each full cycle it
 * copies the template object, fills in the next text of the list and starts a tween toward the
 * template's own place. A line becomes the current one when its move-in ends, and adding a later
 * line sends it away. AddText can also be called directly, which leaves the timer and the list
 * index as they are.
 */
#include "ui/widgets/display/UIAutoScrollText.h"

#include <memory>

#include "engine/assets/Instantiate.h"
#include "engine/base/Event.h"
#include "engine/ui/Text.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "tween/tweens/uTweenValues.h"

namespace {
// Float frame steps that add up to the cycle still reach it.
constexpr double kMargin = 0.0001;
}  // namespace

void UIAutoScrollText::OnStart() {
    _cycleStarted = true;
    _cycleCounted = 0;
}

void UIAutoScrollText::OnUpdate() {
    if (!_cycleStarted) return;
    // Unscaled: the feed keeps its pace whatever the game's time scale.
    _cycleCounted += engine::Clock::UnscaledDelta();
    // A loop, so that a long frame catches up: with 7 seconds counted it adds two lines and
    // carries 1 second over. Subtracting the cycle instead of clearing the counter keeps the
    // remainder, so the pace does not drift.
    while (_cycleCounted + kMargin >= kCycleSeconds) {
        _cycleCounted -= kCycleSeconds;
        _AddNextText();
    }
}

void UIAutoScrollText::_AddNextText() {
    if (tempText.empty()) return;
    // The list is public and may have become shorter since the last call, so the index is checked
    // again before use.
    if (_nextIndex >= static_cast<int32_t>(tempText.size())) _nextIndex = 0;
    AddText(tempText[static_cast<size_t>(_nextIndex)]);
    if (++_nextIndex >= static_cast<int32_t>(tempText.size())) _nextIndex = 0;
}

void UIAutoScrollText::AddText(const std::string& text) {
    engine::SceneObject* templ = chatText.Get();
    if (!templ) return;
    engine::SceneObject* line = engine::Instantiate(*templ);
    if (!line) return;
    engine::Transform& t = line->GetTransform();
    if (engine::SceneObject* born = bornPoint.Get()) t.SetPosition(born->GetTransform().Position());
    if (engine::SceneObject* parent = content.Get()) t.SetParent(&parent->GetTransform(), true);
    t.SetAsLastSibling();
    t.SetLocalScale(engine::Vector3::one);
    if (engine::Text* label = line->Get<engine::Text>()) label->SetText(text);
    _MoveLines(line);
}

void UIAutoScrollText::_MoveLines(engine::SceneObject* line) {
    if (engine::SceneObject* outgoing = _current.Get()) {
        // Without an end point the line is tweened onto its own place, so it stays put until the
        // tween's end destroys it.
        const engine::Vector3 to =
            gonePoint ? gonePoint->GetTransform().Position() : outgoing->GetTransform().Position();
        if (auto* tween = Brenlow::uTweenWorldPosition::Begin(outgoing, outgoing->GetTransform().Position(),
                                                              to, kMoveSeconds, 0)) {
            // Its own end: the move-in's end, which made it current, must not run again.
            engine::Handle<engine::SceneObject> gone(outgoing);
            tween->SetOnFinished(std::make_shared<engine::Event<>>());
            tween->AddOnFinished([gone] {
                if (engine::SceneObject* o = gone.Get()) engine::Runtime::Current().Destroy(o);
            });
        }
    }
    const engine::Vector3 to =
        chatText ? chatText->GetTransform().Position() : line->GetTransform().Position();
    if (auto* tween =
            Brenlow::uTweenWorldPosition::Begin(line, line->GetTransform().Position(), to, kMoveSeconds, 0)) {
        // Handles, not raw pointers: the feed or the line may be gone before the tween ends.
        engine::Handle<UIAutoScrollText> self(this);
        engine::Handle<engine::SceneObject> arrived(line);
        tween->SetOnFinished(std::make_shared<engine::Event<>>());
        tween->AddOnFinished([self, arrived] {
            if (UIAutoScrollText* feed = self.Get()) feed->_current = arrived;
        });
    }
}
