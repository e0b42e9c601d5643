/*
 * Turns a tree of UI objects into draw items. A sorting canvas gathers its graphics into a draw
 * order, keeps one batch per graphic at the same index, and hands the batches to the renderer in
 * Record. Work is deferred: changes only set flags or queue graphics, and the next DrawOrder or
 * RefreshBatches call does the rebuilding, in that order, because batches are indexed by depth.
 * Enabling, disabling, reparenting and override changes all go through HierarchyChanged, which
 * marks the affected orders. Separately, PlaceRoot fits a root canvas to the screen or its camera.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/assets/Material.h"
#include "engine/base/ClassCast.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Lifecycle.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"

namespace engine {

// Walks from the object itself upwards. An inactive object is stepped over and the walk goes on,
// since an ancestor may still be active.
Canvas* Canvas::Of(const Transform& t) {
    for (const Transform* at = &t; at; at = at->Parent()) {
        const SceneObject& o = at->Owner();
        if (!o.ActiveInHierarchy()) continue;
        for (auto& c : o.Components())
            if (auto* canvas = ClassCast<Canvas>(c.get()); canvas && canvas->IsActive()) return canvas;
    }
    return nullptr;
}

namespace ui_detail {
// Only the sorting canvas holds an order, so a canvas that merely passes its graphics on is
// skipped. Without a canvas above there is nothing to mark.
void DrawOrderChanged(const Transform& t) {
    if (Canvas* c = Canvas::Of(t)) c->SortingCanvas()->MarkOrderDirty();
}
}  // namespace ui_detail

// The flag decides whether these graphics are drawn here or by a canvas above, so both orders have
// to be rebuilt.
void Canvas::SetOverrideSorting(bool on) {
    if (on == overrideSorting_) return;
    overrideSorting_ = on;
    HierarchyChanged();
}

std::string Canvas::SortingLayerName() const {
    return SortingLayers::NameOf(sortingLayerID);
}

void Canvas::SetSortingLayerName(const std::string& name) {
    const int id = SortingLayers::IdOf(name);
    if (id < 0) {
        Log::Warning("[Canvas] " + GetName() + ": no sorting layer named " + name);
        return;
    }
    sortingLayerID = id;
}

float Canvas::ScaleFactor() const {
    return RootCanvas()->scaleFactor_;
}

// The factor is stored on this canvas while ScaleFactor reads the root's, so on a nested canvas it
// counts only once that canvas is a root. An equal value returns early and spares regenerating the
// texts.
void Canvas::SetScaleFactor(float factor) {
    if (factor == scaleFactor_) return;
    scaleFactor_ = factor;
    // Texts are generated at the canvas's pixel size.
    for (Text* t : Owner().FindAllInChildren<Text>())
        t->MarkVerticesDirty();
}

float Canvas::ReferencePixelsPerUnit() const {
    return RootCanvas()->referencePixelsPerUnit_;
}

void Canvas::SetReferencePixelsPerUnit(float ppu) {
    if (ppu == referencePixelsPerUnit_) return;
    referencePixelsPerUnit_ = ppu;
    // Images size their sprites by it.
    for (Graphic* g : Owner().FindAllInChildren<Graphic>())
        g->MarkAllDirty();
}

bool Canvas::IsRootCanvas() const {
    return RootCanvas() == this;
}

const Canvas* Canvas::RootCanvas() const {
    // Kept until anything above may have changed: the walk asks every object up the hierarchy.
    const uint64_t now = Lifecycle::HierarchyChanges();
    if (rootFoundAt_ == now) return root_;
    const Canvas* c = this;
    // Goes from canvas to canvas, starting each search at the parent so that a canvas does not
    // find itself. The last one found is the root; with none above, it is this canvas.
    while (const Transform* parent = c->GetTransform().Parent()) {
        const Canvas* above = Canvas::Of(*parent);
        if (!above) break;
        c = above;
    }
    root_ = c;
    rootFoundAt_ = now;
    return c;
}

// Casting away const is sound here because the call is made on a non-const canvas; the const
// overload does the search and the caching.
Canvas* Canvas::RootCanvas() {
    return const_cast<Canvas*>(static_cast<const Canvas*>(this)->RootCanvas());
}

bool Canvas::IsSortingCanvas() const {
    return overrideSorting_ || IsRootCanvas();
}

Canvas* Canvas::SortingCanvas() {
    Canvas* c = this;
    // The loop ends at the root at the latest, as a root counts as sorting. A canvas that is not
    // sorting has another above it, so the parent and the result of Of are not null.
    while (!c->IsSortingCanvas())
        c = Canvas::Of(*c->GetTransform().Parent());
    return c;
}

RenderMode Canvas::EffectiveRenderMode() const {
    const Canvas* root = RootCanvas();
    // Templates and scripts set the mode as a plain number: one that names no mode draws as an
    // overlay, as a camera mode without its camera does.
    if (root->renderMode == RenderMode::WorldSpace) return RenderMode::WorldSpace;
    if (root->renderMode == RenderMode::ScreenSpaceCamera && root->worldCamera)
        return RenderMode::ScreenSpaceCamera;
    return RenderMode::ScreenSpaceOverlay;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    return root->renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : root->worldCamera.Get();
}

Rect Canvas::PixelRect() const {
    const Canvas* root = RootCanvas();
    // A camera mode without its camera falls through to the screen's size, in line with the
    // overlay it is drawn as.
    if (root->renderMode == RenderMode::ScreenSpaceCamera)
        if (Camera* cam = root->worldCamera.Get()) return cam->PixelRect();
    const DeviceFacts& d = Application::Get().device;
    return Rect(0, 0, float(d.screenWidth), float(d.screenHeight));
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::Current().RunCanvasPass();
}

namespace {

// Finds the local scale that gives world scale s under the parent: with s = 2 and a parent scale
// of 4, the local scale is 0.5. An axis on which the parent's scale is zero takes s itself,
// avoiding a division by zero.
void SetWorldScale(Transform& t, float s) {
    Vector3 parent = t.Parent() ? t.Parent()->LossyScale() : Vector3::one;
    Vector3 local(parent.x != 0 ? s / parent.x : s, parent.y != 0 ? s / parent.y : s,
                  parent.z != 0 ? s / parent.z : s);
    const Vector3& now = t.LocalScale();
    if (now.x != local.x || now.y != local.y || now.z != local.z) t.SetLocalScale(local);
}

// Position and rotation are written only when they differ, as the canvas pass repeats the
// placement every frame.
void SetWorldPose(Transform& t, Vector3 position, Quaternion rotation) {
    const Vector3 p = t.Position();
    if (p.x != position.x || p.y != position.y || p.z != position.z) t.SetPosition(position);
    const Quaternion q = t.Rotation();
    if (q.x != rotation.x || q.y != rotation.y || q.z != rotation.z || q.w != rotation.w)
        t.SetRotation(rotation);
}

}  // namespace

void Canvas::PlaceRoot() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !IsRootCanvas()) return;
    const RenderMode mode = EffectiveRenderMode();
    if (mode == RenderMode::WorldSpace) return;
    // A zero or negative factor counts as 1, since the sizes below are divided by it.
    const float scale = scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    const engine::Rect pixels = PixelRect();
    // For a screen of 1920 by 1080 and a factor of 2, the rect is 960 by 540. As an overlay it is
    // then centred at (960, 540, 0) with world scale 2, covering the full screen again.
    const Vector2 size(pixels.width / scale, pixels.height / scale);
    const Vector2 zero(0, 0), half(0.5f, 0.5f);
    const Vector3 keep = rect->LocalPosition();
    rect->SetPlacement(zero, zero, rect->AnchoredPosition(), size, half);
    // Setting the placement can shift the local position, so the earlier one is put back before
    // the world pose is decided. It is the position that stays when the camera lies below the
    // canvas.
    if (rect->LocalPosition().x != keep.x || rect->LocalPosition().y != keep.y) rect->SetLocalPosition(keep);
    if (mode == RenderMode::ScreenSpaceOverlay) {
        SetWorldPose(*rect, Vector3(pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f, 0),
                     Quaternion::identity);
        SetWorldScale(*rect, scale);
        return;
    }
    // Not null here: the effective mode is neither world nor overlay, which leaves the camera
    // mode, and that requires a camera.
    Camera* cam = worldCamera.Get();
    const float height = pixels.height > 0 ? pixels.height : 1.0f;
    // The height the camera sees at the canvas's distance. An orthographic size of 5 gives 10;
    // with factor 2 and 1080 pixels the scale is 10 * 2 / 1080, and the 540 unit high rect spans
    // exactly those 10 world units.
    const float worldHeight = cam->orthographic
                                  ? 2.0f * cam->orthographicSize
                                  : 2.0f * planeDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    SetWorldScale(*rect, worldHeight * scale / height);
    // A camera below the canvas moves with it, so the canvas keeps its place.
    const Transform& ct = cam->GetTransform();
    if (ct.IsChildOf(*rect)) return;
    SetWorldPose(*rect, ct.Position() + ct.Forward() * planeDistance, ct.Rotation());
}

// Visits the hierarchy parent first, then children in order, so a child's graphics follow its
// parent's. self is true only for the canvas's own object, whose canvas must not end the walk. An
// active nested canvas that overrides sorting cuts off its whole subtree, which belongs to its own
// order.
void Canvas::Collect(SceneObject& o, bool self) {
    if (!o.ActiveInHierarchy()) return;
    if (!self)
        for (auto& c : o.Components())
            if (auto* nested = ClassCast<Canvas>(c.get());
                nested && nested->IsActive() && nested->overrideSorting_)
                return;
    for (auto& c : o.Components())
        if (auto* g = ClassCast<Graphic>(c.get()); g && g->IsActive()) {
            // The depth is the index the graphic is about to take, so it must be read before the
            // push. orderedIn_ records which canvas that depth belongs to.
            g->depth_ = static_cast<int>(order_.size());
            g->orderedIn_.Reset(this);
            g->batchDirty_ = false;  // every batch is made again
            order_.push_back(g);
            orderHandles_.emplace_back(g);
        }
    for (Transform* child : o.GetTransform().Children())
        Collect(child->Owner(), false);
}

const std::vector<Graphic*>& Canvas::DrawOrder() {
    // A graphic leaves the order only through its disable hook, which marks it dirty.
    if (orderDirty_) {
        // The handles are used and not the raw pointers, as a graphic may have been destroyed
        // since. One that another canvas has collected meanwhile keeps the depth it was given
        // there.
        for (auto& h : orderHandles_)
            if (Graphic* g = h.Get(); g && g->orderedIn_ == this) g->depth_ = -1;
        order_.clear();
        orderHandles_.clear();
        // An inactive canvas, or one whose graphics are drawn by a canvas above, ends up with an
        // empty order.
        if (IsActive() && IsSortingCanvas()) Collect(Owner(), true);
        orderDirty_ = false;
        // Batches and hit index both refer to graphics by depth, and the depths have just changed.
        batchesStale_ = true;
        hitIndex_.Invalidate();
    }
    return order_;
}

// A world canvas is drawn by every camera whose mask holds its layer; a camera canvas also needs
// the camera to be its root's.
bool Canvas::DrawnBy(const Camera& camera) const {
    if (!IsActive() || !IsSortingCanvas()) return false;
    const RenderMode mode = EffectiveRenderMode();
    if (mode == RenderMode::ScreenSpaceOverlay) return false;
    if ((camera.cullingMask & Layers::Bit(Owner().Layer())) == 0) return false;
    return mode == RenderMode::WorldSpace || RootCanvas()->worldCamera.Get() == &camera;
}

bool Canvas::DrawnAsOverlay() const {
    return IsActive() && IsSortingCanvas() && EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
}

// Const for the renderer, yet it brings the cached order and batches up to date on the way, hence
// the const_cast.
void Canvas::Record(const Camera* camera, DrawItem& item) const {
    auto* self = const_cast<Canvas*>(this);
    item.kind = DrawKind::Canvas;
    item.source = Handle<Component>(self);
    item.name = GetName();
    item.layer = Owner().Layer();
    item.sortingLayerId = sortingLayerID;
    item.sortingLayerValue = SortingLayers::ValueOf(sortingLayerID);
    item.sortingOrder = sortingOrder;
    const Transform& t = GetTransform();
    if (camera) {
        // The distance is measured along the camera's view direction and not in a straight line:
        // with the camera at the origin looking along z, a canvas at (3, 0, 10) lies at 10. A
        // camera canvas uses its root's plane distance directly.
        if (EffectiveRenderMode() == RenderMode::ScreenSpaceCamera) {
            item.distance = RootCanvas()->planeDistance;
        } else {
            const Transform& ct = camera->GetTransform();
            item.distance = Vector3::Dot(t.Position() - ct.Position(), ct.Forward());
        }
    }
    item.canvasToWorld = t.LocalToWorldMatrix();
    // Must come before RefreshBatches, which describes the graphics listed by this call.
    self->DrawOrder();
    // Without an active canvas group anywhere every alpha is 1.
    self->RefreshBatches(UiSystem::Current().ActiveGroupCount() > 0);
    // The item shares the store and does not copy it. While a record holds it, the next change
    // goes to a fresh copy.
    item.batches = CanvasBatchList(batches_);
}

void Canvas::HitCandidates(Vector2 screenPoint, const Camera* camera, std::vector<uint32_t>& out) {
    // Refreshing the order first matters: the depths returned index into it, and a rebuild
    // invalidates the hit index.
    const std::vector<Graphic*>& order = DrawOrder();
    const RectTransform* rect = GetRectTransform();
    Vector2 local;
    if (rect && RectUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera, local)) {
        hitIndex_.Candidates(order, GetTransform().WorldToLocalMatrix(), local, out);
        return;
    }
    // The point's line does not meet the canvas's plane: every graphic is asked.
    out.resize(order.size());
    for (size_t depth = 0; depth < order.size(); ++depth)
        out[depth] = static_cast<uint32_t>(depth);
}

// Only queues the graphic. The handle lets RefreshBatches pass over one that is destroyed or
// collected by another canvas before the next record.
void Canvas::QueueBatch(Graphic& graphic) {
    dirtyBatches_.emplace_back(&graphic);
}

namespace {

// A graphic's matrix into its canvas's space, made of the local placements between them, so that
// it stays the same while the canvas moves as a whole.
Matrix4x4 LocalToCanvas(const Transform& graphic, const Transform& canvas) {
    Matrix4x4 m = Matrix4x4::identity;
    for (const Transform* at = &graphic; at != &canvas; at = at->Parent()) {
        if (!at) return canvas.WorldToLocalMatrix() * graphic.LocalToWorldMatrix();  // not below it
        // Each ancestor multiplies from the left, so the graphic's own placement applies first. A
        // graphic at x = 10 in a panel at x = 5 with scale 2 lands at 5 + 2 * 10 = 25.
        m = Matrix4x4::TRS(at->LocalPosition(), at->LocalRotation(), at->LocalScale()) * m;
    }
    return m;
}

}  // namespace

// Rewrites one slot from scratch, so nothing of the previous graphic remains. The early returns
// leave the mesh null, which is how the rest of the code recognises a slot that is not drawn.
// groups is false when no canvas group is active, which saves the alpha lookup.
void Canvas::Describe(CanvasBatchList::Store& store, size_t depth, bool groups) {
    CanvasBatch& b = store.batches[depth];
    std::string font = std::move(b.font);  // keeps its room
    font.clear();
    b = CanvasBatch();
    b.font = std::move(font);
    Graphic* g = orderHandles_[depth].Get();
    if (!g) return;
    const auto& mesh = g->Mesh();
    if (!mesh || mesh->vertices.empty() || g->Culled()) return;  // not drawn: no mesh
    b.graphic = Handle<Object>(g);
    b.mesh = mesh;
    b.localToCanvas = LocalToCanvas(g->GetTransform(), GetTransform());
    g->DescribeBatch(b);
    b.alpha = groups ? CanvasGroup::GroupAlpha(g->Owner()) : 1.0f;
    b.clipped = g->Clipped();
    b.clipRect = g->ClipRect();
    b.depth = static_cast<int>(depth);
}

void Canvas::RefreshBatches(bool groups) {
    const uint64_t materials = Material::SurfaceChanges();
    // Everything is described again on first use, after an order change, or when the global count
    // of material surface changes has moved; that count does not tell which material changed.
    const bool all = !batches_ || batchesStale_ || materials != materialChanges_;
    if (!all && dirtyBatches_.empty()) return;
    // The records of earlier frames keep what they were given: a store someone else holds is
    // copied before it changes.
    if (!batches_ || batches_.use_count() > 1)
        batches_ = batches_ ? std::make_shared<CanvasBatchList::Store>(*batches_)
                            : std::make_shared<CanvasBatchList::Store>();
    CanvasBatchList::Store& store = *batches_;
    bool drawnChanged = all;
    if (all) {
        store.batches.resize(orderHandles_.size());
        for (size_t depth = 0; depth < orderHandles_.size(); ++depth)
            Describe(store, depth, groups);
    }
    // The queue is walked even after a full rebuild, to clear the flag of each queued graphic; the
    // describing itself is then skipped. Graphics that are gone or now ordered in another canvas
    // are passed over.
    for (const Handle<Graphic>& h : dirtyBatches_) {
        Graphic* g = h.Get();
        if (!g || g->orderedIn_.Get() != this) continue;
        g->batchDirty_ = false;
        if (all || g->depth_ < 0 || static_cast<size_t>(g->depth_) >= store.batches.size()) continue;
        const auto depth = static_cast<size_t>(g->depth_);
        const bool wasDrawn = store.batches[depth].mesh != nullptr;
        Describe(store, depth, groups);
        // The drawn list depends only on which slots have a mesh, so it is remade when a slot
        // gains or loses one, not when a mesh is merely replaced.
        drawnChanged = drawnChanged || wasDrawn != (store.batches[depth].mesh != nullptr);
    }
    dirtyBatches_.clear();
    if (drawnChanged) {
        // Lists the depths that have a mesh, in ascending order: of three slots with the middle
        // one empty, it holds 0 and 2.
        store.drawn.clear();
        for (size_t depth = 0; depth < store.batches.size(); ++depth)
            if (store.batches[depth].mesh) store.drawn.push_back(static_cast<uint32_t>(depth));
    }
    batchesStale_ = false;
    materialChanges_ = materials;
}

// The sorting canvas above is marked too, because its order may gain or lose this canvas's
// graphics. The message then reaches the behaviours on this object and below it, nested canvases
// among them.
void Canvas::HierarchyChanged() {
    orderDirty_ = true;
    if (const Transform* parent = GetTransform().Parent())
        if (Canvas* above = Canvas::Of(*parent)) above->SortingCanvas()->MarkOrderDirty();
    ui_detail::Send(Owner(), &UiBehaviour::OnCanvasHierarchyChanged, "canvas hierarchy changed");
    ui_detail::SendToDescendants(Owner(), &UiBehaviour::OnCanvasHierarchyChanged, "canvas hierarchy changed");
}

void Canvas::OnEnable() {
    UiSystem::Current().AddCanvas(*this);
    RenderSystem::Current().AddSource(*this, *this);
    HierarchyChanged();
}

void Canvas::OnDisable() {
    // Find can return null, in which case there is no system left to unregister from; OnEnable
    // uses Current because it needs one.
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(*this);
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveSource(*this);
    HierarchyChanged();
}

void Canvas::OnParentChanged() {
    HierarchyChanged();
}

// Only sets the flag. Calling HierarchyChanged here would send the same message out again.
void Canvas::OnCanvasHierarchyChanged() {
    orderDirty_ = true;
}

}  // namespace engine
