/*
 * Answers pointer raycasts against the graphics of a canvas. Raycast takes the candidates from the
 * hit index of the sorting canvas, drops those that fail its filters, sorts the rest front first
 * and appends them to the caller's list. Nested canvases share one sorting canvas and so one
 * drawing order, which is why AnsweringRaycaster decides which raycaster may report a graphic. The
 * two priority methods place overlay canvases by their own sorting values and leave other render
 * modes to the base class.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectUtility.h"
#include "engine/world/SceneObject.h"

namespace engine {

Canvas* GraphicRaycaster::GetCanvas() const {
    return Owner().Get<Canvas>();
}

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

int GraphicRaycaster::SortOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    if (canvas && canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay)
        return canvas->sortingOrder;
    return BaseRaycaster::SortOrderPriority();
}

int GraphicRaycaster::RenderOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    if (canvas && canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay)
        return SortingLayers::ValueOf(canvas->sortingLayerID);
    return BaseRaycaster::RenderOrderPriority();
}

namespace {
// The raycaster that answers for a graphic: the nearest one on its canvas or a canvas above,
// so that a nested canvas with its own raycaster is not reported twice.
const GraphicRaycaster* AnsweringRaycaster(const Graphic& g) {
    // The walk starts at the graphic's own object and passes over inactive canvases and canvases
    // without an active raycaster, so a graphic falls to the next raycaster above when the nearer
    // one is switched off.
    for (const SceneObject* at = &g.Owner(); at; at = at->ParentObject()) {
        const Canvas* c = at->Get<Canvas>();
        if (!c || !c->IsActive()) continue;
        if (const auto* r = at->Get<GraphicRaycaster>(); r && r->IsActive()) return r;
    }
    return nullptr;
}
}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActive()) return;
    Canvas* sorting = canvas->SortingCanvas();
    if (!sorting) return;
    Camera* camera = EventCamera();
    if (camera && !camera->PixelRect().Contains(data.position)) return;

    struct Hit {
        Graphic* graphic;
        float distance;
        Vector3 world;
    };
    std::vector<Hit> hits;
    // Only the graphics whose bounds may hold the point are tested, in drawing order.
    std::vector<uint32_t> candidates;
    sorting->HitCandidates(data.position, camera, candidates);
    const std::vector<Graphic*>& order = sorting->DrawOrder();
    for (uint32_t depth : candidates) {
        // Candidates are indexes into the drawing order, whose entries can be null.
        Graphic* g = order[depth];
        if (!g || !g->raycastTarget || !g->IsActive() || g->Culled() || g->Depth() < 0) continue;
        if (!g->HitTest(data.position, camera)) continue;
        if (AnsweringRaycaster(*g) != this) continue;
        const Transform& t = g->GetTransform();
        Vector3 forward = t.Forward();
        // Without a camera the view runs along +z. A graphic edge-on to the view has a dot product
        // of 0 and is skipped like a reversed one.
        Vector3 view = camera ? camera->GetTransform().Forward() : Vector3(0, 0, 1);
        if (ignoreReversedGraphics && Vector3::Dot(forward, view) <= 0.0f) continue;
        Vector3 world;
        const RectTransform* rect = g->GetRectTransform();
        if (!rect || !RectUtility::ScreenPointToWorldPointInRectangle(*rect, data.position, camera, world))
            continue;
        float distance = 0.0f;
        if (camera) {
            distance =
                Vector3::Dot(world - camera->GetTransform().Position(), camera->GetTransform().Forward());
            // The distance is measured along the camera's forward axis, so a negative one means
            // the hit point lies behind the camera.
            if (distance < 0.0f) continue;
        }
        hits.push_back({g, distance, world});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.graphic->Depth() > b.graphic->Depth(); });
    const int layer = SortingLayers::ValueOf(sorting->sortingLayerID);
    for (size_t i = 0; i < hits.size(); ++i) {
        RaycastResult r;
        r.gameObject.Reset(&hits[i].graphic->Owner());
        r.module.Reset(this);
        r.distance = hits[i].distance;
        // The index counts on from what the list already holds: with 3 earlier results the first
        // hit here gets 3.
        r.index = static_cast<int>(results.size());
        r.depth = hits[i].graphic->Depth();
        r.sortingLayer = layer;
        r.sortingOrder = sorting->sortingOrder;
        r.worldPosition = hits[i].world;
        r.worldNormal = -hits[i].graphic->GetTransform().Forward();
        r.screenPosition = data.position;
        results.push_back(r);
    }
}

}  // namespace engine
