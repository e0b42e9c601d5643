/*
 * Fits the canvas and single widgets to the screen size. One component recomputes every frame
 * which screen dimension the canvas scaler follows. Another compares its own rectangle with the
 * size it last recorded and resizes its listed widgets when the two differ. The third only holds
 * an alignment and acts when Apply is called.
 */
#include "ui/screen/ScreenFitting.h"

#include "engine/app/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/world/SceneObject.h"
#include "shell/DebugLog.h"

using namespace engine;

void UpdateMatchWidthOrHeight::ApplyMatch() {
    // Without an active scaler there is nothing to match (the original failed here every frame).
    auto* scaler = Owner().FindInChildren<CanvasScaler>();
    if (!scaler) return;
    const Vector2 ref = scaler->referenceResolution;
    if (!(ref.x > 0 && ref.y > 0)) return;
    const auto& device = Application::Get().device;
    float ws = static_cast<float>(device.screenWidth) / ref.x;
    // A zero scale means the device reports no width; 1 stands in so that the comparison below
    // still has a usable value.
    if (ws == 0) {
        DebugLog::LogErrorFormat("m_ScreenWidthScale = 0!!");
        ws = 1;
    }
    float hs = static_cast<float>(device.screenHeight) / ref.y;
    if (hs == 0) {
        DebugLog::LogErrorFormat("m_ScreenHeightScale = 0!!");
        hs = 1;
    }
    // With a 1920x1080 reference, a 2400x1080 screen gives ws 1.25 and hs 1, so the match is 1; a
    // 1080x1920 screen gives about 0.56 and 1.78, so it is 0.
    scaler->matchWidthOrHeight = ws < hs ? 0.0f : 1.0f;
}

void AdjustRotateUIObj::OnCreate() {
    Component::OnCreate();
    selfRt.Reset(Owner().Get<RectTransform>());
    if (RectTransform* self = selfRt.Get()) lastSize = self->SizeDelta();
    // A widget that is gone keeps the initSize it already had; a live one has it replaced by its
    // current size.
    for (auto* list : {&horObjs, &verObjs})
        if (*list)
            for (UIRotateObj& o : **list)
                if (RectTransform* rt = o.uiRt.Get()) o.initSize = rt->SizeDelta();
}

void AdjustRotateUIObj::OnUpdate() {
    RectTransform* self = selfRt.Get();
    if (!self) return;
    // A size recorded as 0 gives no ratio: the new size is only recorded, and the widgets follow
    // from the next change on.
    const float w = self->SizeDelta().x;
    if (w != lastSize.x && horObjs) {
        if (lastSize.x != 0) {
            // If the width goes from 100 to 150, r is 1.5 and a widget with a recorded height of
            // 40 becomes 60 high.
            const float r = w / lastSize.x;
            for (UIRotateObj& o : *horObjs)
                if (RectTransform* rt = o.uiRt.Get())
                    rt->SetSizeDelta(Vector2(rt->SizeDelta().x, r * o.initSize.y));
        }
        lastSize = self->SizeDelta();
    }
    const float h = self->SizeDelta().y;
    if (h != lastSize.y && verObjs) {
        if (lastSize.y != 0) {
            const float r = h / lastSize.y;
            for (UIRotateObj& o : *verObjs)
                if (RectTransform* rt = o.uiRt.Get())
                    rt->SetSizeDelta(Vector2(r * rt->SizeDelta().x, o.initSize.y));
        }
        lastSize = self->SizeDelta();
    }
}

// Both offsets are read before either is written. With d = 100, Stretch turns horizontal offsets 0
// and 0 into -100 and 100, 200 wider, while Left and Right keep the width.
void AutoAdjustAllScreen::Apply(RectTransform& rect, float d) const {
    Vector2 min = rect.OffsetMin(), max = rect.OffsetMax();
    switch (Align) {
        case AlignType::None:
            return;
        case AlignType::Left:
            min.x -= d;
            max.x -= d;
            break;
        case AlignType::Right:
            min.x += d;
            max.x += d;
            break;
        case AlignType::Stretch:
            min.x -= d;
            max.x += d;
            break;
    }
    rect.SetOffsetMin(min);
    rect.SetOffsetMax(max);
}
