/*
 * Makes a single copy of a template object on first request, keeps a handle to it, and can stretch
 * that copy over its parent. GetNorrel must have succeeded before FillRectParent has anything to
 * work on.
 */
#include "ui/widgets/display/AssetHolder.h"

#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "ui/widgets/WidgetCalls.h"

engine::SceneObject* AssetHolder::GetNorrel() {
    return GetNorrel(&GetTransform());
}

engine::SceneObject* AssetHolder::GetNorrel(engine::Transform* parent) {
    // Checked even when a copy exists, so clearing Asset makes later calls return null.
    if (!widgets::IsObjectTemplate(Asset.Get())) return nullptr;
    // The parent is ignored here: asking under A and then under B returns the copy still under A.
    if (engine::SceneObject* held = instance_.Get()) return held;
    instance_.Reset(widgets::CopyUnder(Asset.Get(), parent));
    return instance_.Get();
}

void AssetHolder::FillRectParent() {
    engine::SceneObject* held = instance_.Get();
    if (!held) {
        engine::Log::Error("[AssetHolder] FillRectParent: the object has not been made yet");
        return;
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(&held->GetTransform());
    if (!rect || !rect->Parent()) {
        engine::Log::Error("[AssetHolder] FillRectParent: the object has no UI rect or no parent (" +
                           held->GetName() + ")");
        return;
    }
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetAnchoredPosition({0, 0});
    // A parent without a UI rect leaves the anchors changed but the size untouched.
    auto* parent = dynamic_cast<engine::RectTransform*>(rect->Parent());
    if (!parent) return;
    const engine::Vector2 size = parent->Size();
    // Sizes are set after the anchors because they are computed against the current ones.
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}
