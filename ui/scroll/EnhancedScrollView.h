#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Event.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"
#include "ui/widgets/scroll/ScrollViewItem.h"

namespace engine {
class PanRecognizer;
class SceneObject;
class TapRecognizer;
}  // namespace engine

// A ring of 3D pages, the named children of the component: a horizontal swipe moves every page one
// step to its left or right neighbour's placement (position, rotation, emission colour), wrapping
// around. The page nearest to the main camera is the centre page; CenterFunc hears when a slide
// leaves one and when it arrives at the next, ClickFunc when the centre page is tapped.
class EnhancedScrollView : public engine::Component {
  public:
    using CenterCallback = std::function<void(engine::SceneObject*, bool, int32_t)>;
    using ClickCallback = std::function<void(engine::SceneObject*)>;

    // A material curve of the editor: stored, not read.
    struct MaterialCurve {
        int32_t matType = 0;
        std::string propertyName;
        engine::AnimationCurve curve;
    };

    int32_t dragType = 0;
    float dragOffset = 3;
    // Kept with the scene; the carousel does not read them.
    engine::AnimationCurve positionCurve;
    engine::AnimationCurve rotationCurve;
    engine::AnimationCurve scaleCurve;
    std::vector<MaterialCurve> materialCurves;
    std::vector<engine::Handle<ScrollViewItem>> scrollViewItems;
    bool canSlide = false;
    bool isSliding = false;
    float playTime = 0.3f;
    int32_t centerIndex = -1;
    float slideTimer = 0;
    CenterCallback CenterFunc;
    ClickCallback ClickFunc;
    // What scripts assigned to the two callbacks, read back by scripts.
    shell::ScriptValue centerFuncValue;
    shell::ScriptValue clickFuncValue;
    std::array<std::string, 3> snapshotKeys{"position", "rotation", "_EmissionColor"};
    float tapMaxDuration = 0.5f;
    float tapMaxMovement = 5;
    bool isPanning = false;

    // Binds the named children as the ring and turns it so that page `offset` is at the centre.
    // A name no child bears throws engine::Error (the pages found before it stay in the list).
    void InitScroll(const std::vector<std::string>& names, int32_t offset = 0);
    void StartSliding(SlideType direction);
    engine::SceneObject* GetCenterObj();
    // Throws engine::Error for a name no child bears.
    void SetPageGrayState(const std::string& name, bool gray);
    void ShowColliders() { SetColliders(true); }
    void HideColliders() { SetColliders(false); }
    void SetCanSlide(bool on) { canSlide = on; }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // The gesture handlers (the recognisers call them).
    void OnTap(engine::Vector2 screenPosition, bool overUi);
    void OnPanRecognized() { isPanning = true; }
    void OnPanEnded(engine::Vector2 start, engine::Vector2 end, bool overUi);

  private:
    void FindCenter();
    void SetColliders(bool enabled);
    void RemoveRecognizers();

    std::shared_ptr<engine::TapRecognizer> tapRecognizer;
    std::shared_ptr<engine::PanRecognizer> panRecognizer;
};
