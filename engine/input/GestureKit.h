#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector2.h"

#include "engine/input/Touch.h"

namespace engine {

class GestureRecognizer;
class SceneObject;

// The recognisers that see the touches, in the order they were added. The input system runs the
// kit once a frame in its input phase; recognisers raise their events during that processing, on
// the main thread. Distances in centimetres are pixels divided by the screen's pixels per
// centimetre (its dots per inch / 2.54; kDefaultDpi when the platform reports none).
class GestureKit {
  public:
    static constexpr float kDefaultDpi = 160.0f;

    // A recogniser added again stays once; it starts with the next finger that goes down.
    void Add(std::shared_ptr<GestureRecognizer> recognizer);
    // Removes it and makes it forget its fingers; removing one that is not there logs a warning.
    void Remove(const std::shared_ptr<GestureRecognizer>& recognizer);
    bool Contains(const GestureRecognizer& recognizer) const;
    size_t Count() const { return recognizers_.size(); }

    // While disabled no recogniser sees touches; disabling makes them forget their fingers.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    static double PixelsPerCentimetre();

    // One frame of touches at game time now (called by the input system).
    void Process(const std::vector<Touch>& touches, float now);

    // The UI element under a screen point (the UI event system's first hit; none for none),
    // installed by the UI event system while one is enabled. Recognisers ask it when their first
    // finger goes down.
    using UiHitTest = std::function<SceneObject*(Vector2 screenPosition)>;
    static void SetUiHitTest(UiHitTest test) { UiTest() = std::move(test); }
    // The one process-wide, add-only list of UI element names that never block a gesture.
    static void ExcludeFromUi(const std::string& elementName);
    static bool IsExcludedFromUi(const std::string& elementName);
    static void TestUi(Vector2 position, bool& overUi, Handle<SceneObject>& blocking);

  private:
    static UiHitTest& UiTest();
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    bool enabled_ = true;
};

}  // namespace engine
