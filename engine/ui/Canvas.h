#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/DrawRecord.h"
#include "engine/ui/CanvasHitIndex.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Camera;
class Graphic;
class Transform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Extra vertex channels a canvas's shaders read (a record; meshes always carry them all).
enum ShaderChannel : uint32_t {
    kChannelNone = 0,
    kChannelTexCoord1 = 1,
    kChannelTexCoord2 = 2,
    kChannelTexCoord3 = 4,
    kChannelNormal = 8,
    kChannelTangent = 16,
};

// The root of a drawn UI tree. Graphics belong to the nearest active canvas above them (on their
// object or an ancestor); a root canvas (no active canvas above) is placed by the canvas pass:
//   - screen overlay (and screen camera without a camera): the rect is the screen's pixel rect
//     divided by the scale factor, centred on the screen in world space (world units are pixels),
//     scaled by the scale factor;
//   - screen camera: the rect is the camera's pixel rect divided by the scale factor; the canvas
//     takes the camera's rotation and sits planeDistance ahead of it, scaled by
//     2 * orthographicSize * scaleFactor / pixel height (perspective: 2 * planeDistance *
//     tan(fov / 2) * scaleFactor / pixel height). When the camera is below the canvas in the
//     hierarchy the canvas keeps its position and rotation (the camera follows it);
//   - world: the canvas is placed like any rect.
// Drawing: a sorting canvas (a root, or a nested canvas that overrides sorting) is one draw item,
// sorted by its sorting layer and order, holding the graphics below it in hierarchy order (those of
// nested canvases that do not override sorting included). Overlay canvases draw over every camera;
// a screen-camera canvas draws with its camera, a world canvas with every camera whose mask holds
// its layer.
class Canvas : public UiBehaviour, public DrawSource {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;
    bool pixelPerfect = false;
    uint32_t additionalShaderChannels = kChannelNone;
    int sortingOrder = 0;
    int sortingLayerID = 0;

    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on);
    std::string SortingLayerName() const;
    // An unknown name keeps the layer (logged).
    void SetSortingLayerName(const std::string& name);

    // A nested canvas reads its root's values.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float ppu);

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    const Canvas* RootCanvas() const;
    // The canvas whose draw item holds this canvas's graphics.
    Canvas* SortingCanvas();
    // The root's mode, with a screen-camera canvas that has no camera, or a number that names no
    // mode, counting as an overlay.
    RenderMode EffectiveRenderMode() const;
    // The camera a screen-camera or world root draws with (none for overlays and for world canvases,
    // which every camera draws).
    Camera* EventCamera() const;
    // The pixel rect the canvas covers: the camera's in screen-camera mode, else the screen.
    Rect PixelRect() const;

    // Runs the canvas pass now: scalers, placement, pending layouts and meshes.
    static void ForceUpdateCanvases();
    // Places and sizes a root canvas for its render mode (the canvas pass does it every frame).
    void PlaceRoot();

    // The graphics this sorting canvas draws, in drawing order (their depth is the index).
    const std::vector<Graphic*>& DrawOrder();
    void MarkOrderDirty() { orderDirty_ = true; }
    // A graphic of this sorting canvas whose batch must be made again for the next record (its
    // mesh, material, placement, clipping or groups changed); see Graphic::MarkBatchDirty.
    void QueueBatch(Graphic& graphic);
    // Where this sorting canvas's graphics lie, for raycasts.
    CanvasHitIndex& HitIndex() { return hitIndex_; }
    // The depths, ascending, of the graphics of the order that may lie under the screen point
    // through the camera (none: the screen point is a world point); the others cannot hold it.
    void HitCandidates(Vector2 screenPoint, const Camera* camera, std::vector<uint32_t>& out);

    // The nearest active and enabled canvas on the transform's object or above it.
    static Canvas* Of(const Transform& t);

    // DrawSource.
    bool DrawnBy(const Camera& camera) const override;
    bool DrawnAsOverlay() const override;
    void Record(const Camera* camera, DrawItem& item) const override;
    uint64_t DrawSequence() const override { return Sequence(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnCanvasHierarchyChanged() override;

  private:
    bool IsSortingCanvas() const;
    void HierarchyChanged();
    void Collect(class SceneObject& o, bool self);
    // Brings the kept batches up to date: all of them after the order changed (or a material's
    // tint or main texture did), else those of the queued graphics. A move of the canvas as a
    // whole changes none: each batch is placed in the canvas's space.
    void RefreshBatches(bool groups);
    void Describe(CanvasBatchList::Store& store, size_t depth, bool groups);

    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    bool orderDirty_ = true;
    std::vector<Graphic*> order_;
    std::vector<Handle<Graphic>> orderHandles_;
    // The batches of the last record, one per graphic of the order (a graphic that is not drawn
    // has no mesh there), shared with the records that hold them.
    std::shared_ptr<CanvasBatchList::Store> batches_;
    std::vector<Handle<Graphic>> dirtyBatches_;
    bool batchesStale_ = true;
    uint64_t materialChanges_ = 0;  // Material::SurfaceChanges() when the batches were described
    CanvasHitIndex hitIndex_;
    // The root last found and the hierarchy's count of changes then (Lifecycle::HierarchyChanges).
    mutable const Canvas* root_ = nullptr;
    mutable uint64_t rootFoundAt_ = 0;
};

namespace ui_detail {
// The draw order of the sorting canvas above the rect must be worked out again.
void DrawOrderChanged(const Transform& t);
}  // namespace ui_detail

}  // namespace engine
