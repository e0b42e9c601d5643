#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"
#include "shell/ScriptValue.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

// Drags its UI element with the pointer while a ray from the scene camera through the pointer
// sweeps the colliders of SweepLayer beneath it; the scripts hear when the swept object changes
// (once per change, nil when it leaves every object), and when the drag begins and ends.
class UIDragCtrl : public engine::UiBehaviour,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
  public:
    static constexpr float kSweepDistance = 1000.0f;

    uint32_t SweepLayer = 0;
    engine::Handle<engine::RectTransform> Viewport;
    shell::ScriptValue FstParam;
    std::shared_ptr<shell::ScriptFunction> OnSweepObject;  // (FstParam, swept transform or nil)
    std::shared_ptr<shell::ScriptFunction> OnDragEnd;      // (FstParam)
    std::shared_ptr<shell::ScriptFunction> OnDragBegin;    // (FstParam)
    engine::Vector2 BeginPosition;

    void OnCreate() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // The camera of the sweep ray: the one kept while it lives, else the camera module's, else
    // the main camera.
    engine::Camera* SceneCamera();
    engine::Transform* SweptObject() const { return sweptObject_.Get(); }

  private:
    bool ToViewport(const engine::PointerEventData& data, engine::Vector2& local) const;

    engine::Handle<engine::RectTransform> selfRect_;
    engine::Handle<engine::Camera> cachedCamera_;
    engine::Vector2 beginLocalPoint_;
    engine::Handle<engine::Transform> sweptObject_;  // weak: it does not keep the object
};
