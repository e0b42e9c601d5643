#include "ui/widgets/input/UIDragCtrl.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/world/SceneObject.h"
#include "ui/root/UIManager.h"
#include "ui/widgets/SceneCamera.h"
#include "ui/widgets/WidgetCalls.h"

void UIDragCtrl::OnCreate() {
    UiBehaviour::OnCreate();
    selfRect_.Reset(dynamic_cast<engine::RectTransform*>(&GetTransform()));
    if (!Viewport)
        if (engine::SceneObject* canvas = UIManager::UICanvasObj())
            Viewport.Reset(dynamic_cast<engine::RectTransform*>(&canvas->GetTransform()));
}

engine::Camera* UIDragCtrl::SceneCamera() {
    if (!cachedCamera_) cachedCamera_.Reset(CameraModuleOrMainCamera());
    return cachedCamera_.Get();
}

bool UIDragCtrl::ToViewport(const engine::PointerEventData& data, engine::Vector2& local) const {
    const engine::RectTransform* viewport = Viewport.Get();
    return viewport && engine::RectUtility::ScreenPointToLocalPointInRectangle(
                           *viewport, data.position, data.PressEventCamera(), local);
}

void UIDragCtrl::OnBeginDrag(engine::PointerEventData& data) {
    data.eligibleForClick = false;
    if (!ToViewport(data, beginLocalPoint_)) beginLocalPoint_ = {0, 0};
    if (const engine::RectTransform* self = selfRect_.Get()) BeginPosition = self->AnchoredPosition();
    widgets::Call(OnDragBegin, {FstParam});
}

void UIDragCtrl::OnDrag(engine::PointerEventData& data) {
    engine::Vector2 local;
    if (!ToViewport(data, local)) return;
    if (engine::RectTransform* self = selfRect_.Get())
        self->SetAnchoredPosition(BeginPosition + (local - beginLocalPoint_));
    engine::Camera* camera = SceneCamera();
    if (!camera) return;  // nothing to sweep through
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay({data.position.x, data.position.y, 0}),
                                              kSweepDistance, SweepLayer);
    engine::Transform* swept = hit ? hit->GetTransform() : nullptr;
    if (hit && !swept) return;  // the collider went away in the cast
    if (swept == sweptObject_.Get()) return;
    if (!swept && !sweptObject_) return;
    sweptObject_.Reset(swept);
    widgets::Call(OnSweepObject, {FstParam, swept ? shell::ScriptValue(engine::Handle<engine::Object>(swept))
                                                  : shell::ScriptValue()});
}

void UIDragCtrl::OnEndDrag(engine::PointerEventData&) {
    widgets::Call(OnDragEnd, {FstParam});
    sweptObject_.Reset(nullptr);
}
