/*
 * Takes a UI element from a changed property to its mesh and its batch. Setters mark vertices or
 * material dirty and queue the graphic with the UI system; Rebuild then builds the mesh, lets the
 * mesh modifiers on the same object edit it, and queues the batch with the canvas that lists the
 * graphic. Placement and clip changes leave the mesh alone and renew only the batch. The canvas is
 * looked up on demand and cached, so hierarchy changes must pass through CanvasMayHaveChanged.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <cstring>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawRecord.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/SceneObject.h"

namespace engine {

Graphic* MeshModifier::TargetGraphic() const {
    return Owner().Get<Graphic>();
}

void MeshModifier::DirtyGraphic() {
    if (Graphic* g = TargetGraphic()) g->MarkVerticesDirty();
}

Graphic::Graphic() : mesh_(std::make_shared<CanvasMesh>()) {}
Graphic::~Graphic() = default;

const std::shared_ptr<Material>& Graphic::DefaultMaterial() {
    static const std::shared_ptr<Material> material =
        std::make_shared<Material>("Default UI Material", "UI/Default");
    return material;
}

void Graphic::SetColor(Color c) {
    if (c.r == color_.r && c.g == color_.g && c.b == color_.b && c.a == color_.a) return;
    color_ = c;
    // The colour is baked into the vertices by BuildMesh, so a new one needs a new mesh, not a
    // material update.
    MarkVerticesDirty();
}

std::shared_ptr<Material> Graphic::GetMaterial() const {
    return material_ ? material_ : DefaultMaterial();
}

// Null is allowed and brings back the shared default material, which GetMaterial supplies.
void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (material == material_) return;
    material_ = std::move(material);
    MarkMaterialDirty();
}

std::shared_ptr<Texture> Graphic::MainTexture() const {
    return Texture::White();
}

Canvas* Graphic::GetCanvas() const {
    // The flag tells "no canvas" from "not looked up yet", so a graphic outside any canvas does
    // not search its parents on every call.
    if (!canvasKnown_) {
        canvas_.Reset(Canvas::Of(GetTransform()));
        canvasKnown_ = true;
    }
    return canvas_.Get();
}

int Graphic::Depth() const {
    Canvas* c = GetCanvas();
    if (!c) return -1;
    // Called for its effect: the sorting canvas brings its drawing order up to date before depth_
    // is read. Without a canvas the depth is -1.
    c->SortingCanvas()->DrawOrder();
    return depth_;
}

void Graphic::MarkAllDirty() {
    MarkLayoutDirty();
    MarkVerticesDirty();
    MarkMaterialDirty();
}

void Graphic::MarkVerticesDirty() {
    // Marks on an inactive graphic can be dropped, because OnEnable marks everything dirty again.
    if (!IsActive()) return;
    vertsDirty_ = true;
    UiSystem::Current().QueueGraphic(*this);
    onVertices_.Invoke();
}

void Graphic::MarkMaterialDirty() {
    if (!IsActive()) return;
    materialDirty_ = true;
    UiSystem::Current().QueueGraphic(*this);
    onMaterial_.Invoke();
}

void Graphic::MarkLayoutDirty() {
    if (!IsActive()) return;
    Layout::MarkForRebuild(*this);
    onLayout_.Invoke();
}

namespace {

// The vertex list graphics build into, keeping its room from build to build. A build takes it and
// gives it back however the build ends; a build inside a build finds it taken and starts a new one.
VertexList& KeptVertexList() {
    static VertexList list;
    return list;
}

struct LentVertexList {
    VertexList list = std::move(KeptVertexList());
    // The list arrives with the previous build's contents, or in a moved-from state when a build
    // is nested, so it is emptied either way.
    LentVertexList() { list.Clear(); }
    ~LentVertexList() { KeptVertexList() = std::move(list); }
};

// The same vertices and triangles, bit for bit (the vertex has no padding to compare).
bool SameMesh(const CanvasMesh& a, const CanvasMesh& b) {
    static_assert(sizeof(UiVertex) ==
                  2 * sizeof(Vector3) + sizeof(Vector4) + sizeof(Color32) + 4 * sizeof(Vector2));
    // The empty case is tested apart because data() may then be null, which memcmp must not be
    // given. Comparing bits makes 0.0 and -0.0 differ, which costs no more than a needless new
    // mesh.
    return a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
           (a.vertices.empty() ||
            std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(UiVertex)) == 0);
}

}  // namespace

void Graphic::Rebuild() {
    if (vertsDirty_) {
        LentVertexList lent;
        VertexList& vertices = lent.list;
        BuildMesh(vertices);
        const auto& components = Owner().Components();
        // Walked by index with the size read again each time, so a modifier that adds a component
        // does not invalidate the loop.
        for (size_t i = 0; i < components.size(); ++i)
            if (auto* m = dynamic_cast<MeshModifier*>(components[i].get()); m && m->IsActive())
                m->ModifyMesh(vertices);
        // A mesh built the same is kept; a changed one is a new mesh, so that the records holding
        // the old one keep what they were given.
        if (!mesh_ || !SameMesh(*mesh_, vertices.Mesh()))
            mesh_ = std::make_shared<CanvasMesh>(vertices.Mesh());
        vertsDirty_ = false;
        // Counts builds, including those whose result equals the old mesh and is thrown away.
        ++meshBuilds_;
    }
    materialDirty_ = false;
    MarkBatchDirty();
}

void Graphic::PlacementChanged() {
    if (IsDestroyed()) return;
    Canvas* canvas = orderedIn_.Get();
    // Moved with its sorting canvas (the canvas or what holds it moved): its batch, placed in the
    // canvas's space, and its place for raycasts there stay as they are.
    if (const Transform* moved = Transform::ChangeOrigin();
        canvas && moved && canvas->GetTransform().IsChildOf(*moved))
        return;
    MarkBatchDirty();
    if (canvas) canvas->HitIndex().Moved(*this);
}

void Graphic::MarkBatchDirty() {
    // The flag keeps a graphic from being queued twice for the same batch.
    if (batchDirty_ || IsDestroyed()) return;
    Canvas* canvas = orderedIn_.Get();
    if (!canvas) return;  // not drawn yet: its canvas makes every batch when it lists it
    batchDirty_ = true;
    canvas->QueueBatch(*this);
}

void Graphic::BuildMesh(VertexList& vertices) {
    const engine::Rect r = PixelAdjustedRect();
    vertices.Clear();
    // One quad over the whole rectangle, with texture coordinates running from 0,0 at the minimum
    // corner to 1,1 at the maximum.
    vertices.AddRect(r.min(), r.max(), Color32(color_), Vector2(0, 0), Vector2(1, 1));
}

// The rectangle, widened or narrowed by raycastPadding, is tested first; then each active filter
// from this object up to its sorting canvas can veto the hit.
bool Graphic::HitTest(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* r = GetRectTransform();
    if (!r || !RectUtility::RectangleContainsScreenPoint(*r, screenPoint, eventCamera, raycastPadding))
        return false;
    const Canvas* sorting = nullptr;
    if (Canvas* c = GetCanvas()) sorting = c->SortingCanvas();
    bool groupsHidden = false;
    for (const SceneObject* at = &Owner(); at; at = at->ParentObject()) {
        bool stopGroups = false;
        for (auto& c : at->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            auto* filter = dynamic_cast<const RaycastFilter*>(c.get());
            if (!filter) continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
                // A group below that ignores its parent groups silences the groups above it, but
                // other kinds of filter up there are still asked.
                if (groupsHidden) continue;
                stopGroups = stopGroups || group->IgnoreParentGroups();
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        // Taken over only after the object's components are done, so ignoring parent groups
        // affects the objects above and not other groups on this one.
        groupsHidden = groupsHidden || stopGroups;
        // The sorting canvas's own object is still checked before the walk ends. Without a canvas
        // the walk goes on to the root.
        if (sorting && at == &sorting->Owner()) break;
    }
    return true;
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
    const Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->RootCanvas()->pixelPerfect) return point;
    const RenderMode mode = canvas->EffectiveRenderMode();
    if (mode == RenderMode::WorldSpace) return point;
    // Overlay canvases have no camera, and the null is passed on to both conversions below.
    const Camera* cam = mode == RenderMode::ScreenSpaceCamera ? canvas->EventCamera() : nullptr;
    const Transform& t = GetTransform();
    const Vector3 world = t.TransformPoint(Vector3(point.x, point.y, 0));
    const Vector2 screen = RectUtility::WorldToScreenPoint(cam, world);
    // Rounds to whole pixels, with halves going to the even one in the default rounding mode: 10.4
    // and 10.5 both give 10, 11.5 gives 12.
    const Vector2 snapped(std::nearbyint(screen.x), std::nearbyint(screen.y));
    // A point already on a pixel is returned as it came, which spares it the rounding error of a
    // trip through screen space.
    if (snapped.x == screen.x && snapped.y == screen.y) return point;
    const RectTransform* r = GetRectTransform();
    Vector2 local;
    if (!r || !RectUtility::ScreenPointToLocalPointInRectangle(*r, snapped, cam, local)) return point;
    return local;
}

Rect Graphic::PixelAdjustedRect() const {
    const RectTransform* r = GetRectTransform();
    if (!r) return engine::Rect();
    const engine::Rect& local = r->LocalRect();
    const Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->RootCanvas()->pixelPerfect) return local;
    // The corners snap independently, so the size can change: edges at 10.4 and 20.6 pixels become
    // 10 and 21, widening 10.2 to 11.
    const Vector2 lo = PixelAdjustPoint(local.min()), hi = PixelAdjustPoint(local.max());
    return engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void Graphic::DescribeBatch(CanvasBatch& b) const {
    b.texture = MainTexture();
    b.material = MaterialForRendering();
    b.tint = b.material ? b.material->Tint() : Color::white;
}

void Graphic::SetClip(bool clipped, const engine::Rect& rect, bool culled) {
    // Setting the same clip again queues nothing, so callers may repeat it freely.
    if (clipped == clipped_ && culled == culled_ && rect == clipRect_) return;
    clipped_ = clipped;
    clipRect_ = rect;
    culled_ = culled;
    MarkBatchDirty();
}

void Graphic::CanvasMayHaveChanged() {
    // The canvas that listed the graphic is told first, so it renews its order even when the
    // graphic has moved to another canvas or to none. Only then is the cached canvas dropped and
    // looked up again.
    if (Canvas* old = orderedIn_.Get()) old->MarkOrderDirty();
    canvasKnown_ = false;
    if (Canvas* now = GetCanvas()) now->SortingCanvas()->MarkOrderDirty();
}

void Graphic::OnEnable() {
    CanvasMayHaveChanged();
    MarkAllDirty();
}

void Graphic::OnDisable() {
    CanvasMayHaveChanged();
    // Goes to Layout directly, since MarkLayoutDirty returns early for a graphic that is not
    // active.
    Layout::MarkForRebuild(*this);
}

void Graphic::OnParentChanged() {
    CanvasMayHaveChanged();
    MarkAllDirty();
}

void Graphic::OnCanvasHierarchyChanged() {
    CanvasMayHaveChanged();
    MarkAllDirty();
}

void Graphic::OnRectSizeChanged() {
    // A size a layout pass set needs no new layout, only new vertices.
    MarkVerticesDirty();
    UiSystem* ui = UiSystem::Find();
    if (!ui || !ui->RebuildingLayout()) MarkLayoutDirty();
}

}  // namespace engine
