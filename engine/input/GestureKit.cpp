/*
 * Hands each frame's touches to the registered gesture recognisers and answers what UI lies under
 * a finger. The recogniser list and enabled flag belong to a kit, while the UI hit test and the
 * excluded names are static and shared by the whole process.
 */
#include "engine/input/GestureKit.h"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/world/SceneObject.h"

namespace engine {

void GestureKit::Add(std::shared_ptr<GestureRecognizer> recognizer) {
    if (!recognizer || Contains(*recognizer)) return;
    // Clears fingers left from earlier use before the recogniser joins.
    recognizer->Reset();
    recognizers_.push_back(std::move(recognizer));
}

void GestureKit::Remove(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
    // Add refuses null, so a null pointer is never in the list and is reported like an unknown
    // recogniser.
    if (!recognizer || it == recognizers_.end()) {
        Log::Warning("[GestureKit] removing a recognizer that is not registered");
        return;
    }
    recognizers_.erase(it);
    recognizer->Reset();
}

bool GestureKit::Contains(const GestureRecognizer& recognizer) const {
    return std::any_of(recognizers_.begin(), recognizers_.end(),
                       [&](const std::shared_ptr<GestureRecognizer>& r) { return r.get() == &recognizer; });
}

void GestureKit::SetEnabled(bool enabled) {
    // Setting the same value again returns early, so gestures in progress are not reset.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    for (auto& r : recognizers_)
        r->Reset();
}

GestureKit::UiHitTest& GestureKit::UiTest() {
    // A local static is built on first use, whatever order other static objects are initialised
    // in.
    static UiHitTest test;
    return test;
}

namespace {
std::set<std::string, std::less<>>& Excluded() {
    static std::set<std::string, std::less<>> names;
    return names;
}
}  // namespace

void GestureKit::ExcludeFromUi(const std::string& elementName) {
    Excluded().insert(elementName);
}

bool GestureKit::IsExcludedFromUi(const std::string& elementName) {
    return Excluded().contains(elementName);
}

// The two results can differ: over an excluded element overUi is true, yet blocking is empty.
void GestureKit::TestUi(Vector2 position, bool& overUi, Handle<SceneObject>& blocking) {
    SceneObject* hit = UiTest() ? UiTest()(position) : nullptr;
    overUi = hit != nullptr;
    blocking.Reset(hit && !IsExcludedFromUi(hit->GetName()) ? hit : nullptr);
}

double GestureKit::PixelsPerCentimetre() {
    float dpi = Application::Get().device.dpi;
    // Written as a negation so that NaN also falls back to the default, which gives 160 / 2.54,
    // about 63 pixels per centimetre.
    if (!(dpi > 0)) dpi = kDefaultDpi;
    return static_cast<double>(dpi) / 2.54;
}

void GestureKit::Process(const std::vector<Touch>& touches, float now) {
    if (!enabled_ || recognizers_.empty()) return;
    const GestureFrame frame{touches, PixelsPerCentimetre(), now};
    // Handlers may add or remove recognisers; this frame goes to those registered now, and one
    // removed by an earlier handler is skipped.
    for (auto& r : std::vector<std::shared_ptr<GestureRecognizer>>(recognizers_)) {
        // The loop runs over a copy of the shared pointers, which also keeps a recogniser alive if
        // its own handler removes it.
        if (!Contains(*r)) continue;
        try {
            r->Process(frame);
        } catch (const std::exception& e) {
            Log::Exception(std::string("[GestureKit] gesture handler: ") + e.what());
            // A handler that throws may leave its gesture half done, so that recogniser starts
            // afresh and the others still get this frame.
            r->Reset();
        }
    }
}

}  // namespace engine
