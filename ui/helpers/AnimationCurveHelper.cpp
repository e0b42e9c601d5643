#include "ui/helpers/AnimationCurveHelper.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

using engine::Vector3;

void AnimationCurveHelper::SetAnimationCurveData(engine::SceneObject* reference) {
    const auto& device = engine::Application::Get().device;
    isNarrowScreen =
        device.screenHeight > 0 &&
        static_cast<float>(device.screenWidth) / static_cast<float>(device.screenHeight) <= 1.3333334f;
    if (reference) centerLineY = reference->GetTransform().Position().y;
    itemObjects.clear();
    for (engine::Transform* child : GetTransform().Children()) {
        engine::SceneObject& o = child->Owner();
        if (!o.ActiveSelf()) continue;
        child->SetPosition({child->Position().x, centerLineY, 0});
        itemObjects.emplace_back(&o);
    }
    LayoutItems();
    RecordItemPositions();
    isBending = true;
}

void AnimationCurveHelper::LayoutItems() {
    if (itemObjects.empty() || !itemObjects.front()) return;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&itemObjects.front()->GetTransform());
    const float height = rect ? rect->LocalRect().height : 0;
    const int n = static_cast<int>(itemObjects.size());
    const int above = n > 6 ? (isNarrowScreen ? 3 : 4) : n / 2 + (n > 2 ? 1 : 0);
    const float step = isNarrowScreen ? -0.15f : -0.2f;
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* o = itemObjects[static_cast<size_t>(i)].Get();
        if (!o) continue;
        engine::Transform& t = o->GetTransform();
        const Vector3 p = t.Position();
        const float y = p.y + height * static_cast<float>(above) / 100 -
                        height * static_cast<float>(i) / 100 + static_cast<float>(i) * step - 0.05f;
        t.SetPosition({p.x, y, 0});
    }
}

void AnimationCurveHelper::RecordItemPositions() {
    itemPositions.clear();
    for (const auto& h : itemObjects) {
        const Vector3 p = h ? h->GetTransform().Position() : Vector3::zero;
        itemPositions.emplace_back(p.x, p.y);
    }
}

void AnimationCurveHelper::OnUpdate() {
    if (isBending) BendItems();
}

void AnimationCurveHelper::BendItems() {
    const float shift = isNarrowScreen ? 1.5f : 1.7f;
    for (size_t i = 0; i < itemObjects.size() && i < itemPositions.size(); ++i) {
        engine::SceneObject* o = itemObjects[i].Get();
        if (!o) continue;
        engine::Transform& t = o->GetTransform();
        const Vector3 p = t.Position();
        const float v = engine::Mathf::Clamp01(1 - std::fabs(p.y - centerLineY) / 5);
        const float offset = EvaluateOffset(v * v * 0.5f);
        t.SetPosition({offset + itemPositions[i].x - shift, p.y, 0});
    }
}
