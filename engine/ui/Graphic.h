#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/UiVertex.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/VertexList.h"

namespace engine {

class Camera;
class Canvas;
struct CanvasBatch;
class Material;
class Texture;

// A mesh modifier on a graphic's object (a shadow, an outline): after the graphic has built its
// mesh, every active modifier of the object changes it, in component order. Enabling or disabling
// one dirties the graphic's vertices.
class MeshModifier : public UiBehaviour {
  public:
    virtual void ModifyMesh(VertexList& vertices) = 0;
    void OnEnable() override { DirtyGraphic(); }
    void OnDisable() override { DirtyGraphic(); }
    // The graphic of the object, when there is one.
    class Graphic* TargetGraphic() const;

  protected:
    void DirtyGraphic();
};

// A graphic's raycast padding: shrinks (positive) or grows (negative) the hit area: left, bottom,
// right, top. Written directly like a plain value; every write is counted for the whole process,
// so that the raycasters' indexes of where graphics lie know to look again.
class RaycastPadding {
  public:
    RaycastPadding() = default;
    RaycastPadding(const RaycastPadding&) = default;
    template <class V = Vector4>
    requires std::convertible_to<V, Vector4> RaycastPadding& operator=(const V& value) {
        value_ = Vector4(value);
        ++writes_;
        return *this;
    }
    RaycastPadding& operator=(const RaycastPadding& other) {
        value_ = other.value_;
        ++writes_;
        return *this;
    }
    operator Vector4() const { return value_; }
    static uint64_t Writes() { return writes_; }

  private:
    Vector4 value_;
    static inline uint64_t writes_ = 0;
};

// Something drawn on a canvas: a colour, a material (none: the default UI material), a main
// texture, and a mesh built in the graphic's local space. Dirty marks queue the graphic for the
// canvas pass, which rebuilds the mesh through BuildMesh and the object's mesh modifiers and keeps
// the result (Mesh) for the rendering record and for tests. The depth is the graphic's place in its
// sorting canvas's drawing order (hierarchy order).
//
// Marking only works while the graphic is active and enabled; enabling it marks everything. The
// vertices-dirty callbacks run at once inside MarkVerticesDirty, each time.
class Graphic : public UiBehaviour {
  public:
    Graphic();
    ~Graphic() override;

    Color GetColor() const { return color_; }
    virtual void SetColor(Color c);
    std::shared_ptr<Material> GetMaterial() const;  // the default UI material when none was set
    void SetMaterial(std::shared_ptr<Material> material);
    bool HasOwnMaterial() const { return material_ != nullptr; }
    // The material the record draws with (a masking component may stand another in its place).
    virtual std::shared_ptr<Material> MaterialForRendering() const { return GetMaterial(); }
    // White unless a kind of graphic shows a texture.
    virtual std::shared_ptr<Texture> MainTexture() const;
    static const std::shared_ptr<Material>& DefaultMaterial();

    bool raycastTarget = true;
    RaycastPadding raycastPadding;

    // The nearest active canvas above (or on) the object; none without one.
    Canvas* GetCanvas() const;
    // The place in the drawing order of the sorting canvas; -1 without a canvas.
    int Depth() const;

    virtual void MarkAllDirty();
    virtual void MarkVerticesDirty();
    virtual void MarkMaterialDirty();
    virtual void MarkLayoutDirty();
    bool VerticesDirty() const { return vertsDirty_; }
    bool MaterialDirty() const { return materialDirty_; }

    ListenerKey AddVerticesDirtyCallback(std::function<void()> fn) { return onVertices_.Add(std::move(fn)); }
    void RemoveVerticesDirtyCallback(const ListenerKey& key) { onVertices_.Remove(key); }
    ListenerKey AddLayoutDirtyCallback(std::function<void()> fn) { return onLayout_.Add(std::move(fn)); }
    void RemoveLayoutDirtyCallback(const ListenerKey& key) { onLayout_.Remove(key); }
    ListenerKey AddMaterialDirtyCallback(std::function<void()> fn) { return onMaterial_.Add(std::move(fn)); }
    void RemoveMaterialDirtyCallback(const ListenerKey& key) { onMaterial_.Remove(key); }

    // Rebuilds what is dirty now (the canvas pass calls it).
    void Rebuild();
    // What the rendering record keeps of the graphic (its batch: mesh, placement, DescribeBatch,
    // groups' alpha, clipping) must be made again: its sorting canvas does it for the next record
    // instead of remaking every batch every frame. The rebuild, a move of the graphic or of an
    // ancestor, a change of clipping or of a canvas group above call it; whatever else a kind of
    // graphic reads in DescribeBatch must mark the graphic dirty when it changes.
    void MarkBatchDirty();
    // The rect or its placement in the world changed: the batch, and where raycasts find it.
    virtual void PlacementChanged();
    // The mesh of the last build (empty before the first).
    const std::shared_ptr<const CanvasMesh>& Mesh() const { return mesh_; }
    int MeshBuildCount() const { return meshBuilds_; }

    // Inside the rect (shrunk by the padding) at the screen point through the camera (none: the
    // screen point is a world point), and accepted by every active raycast filter on the object
    // and above it, up to the sorting canvas (a canvas group that ignores its parents hides the
    // groups above it).
    virtual bool HitTest(Vector2 screenPoint, const Camera* eventCamera) const;

    // On a pixel-perfect screen canvas, a local point moved so that it lands on a whole screen
    // pixel; otherwise the point itself.
    Vector2 PixelAdjustPoint(Vector2 point) const;
    // The rect with its corners so adjusted.
    Rect PixelAdjustedRect() const;

    // Fills what the rendering record keeps of the graphic besides its mesh and placement: texture,
    // material and tint (a text adds its font).
    virtual void DescribeBatch(CanvasBatch& batch) const;

    // Clipping state set by rect masks: a clip rect in the sorting canvas's space, and culled when
    // the graphic lies wholly outside it (a culled graphic is not drawn).
    bool Clipped() const { return clipped_; }
    const Rect& ClipRect() const { return clipRect_; }
    bool Culled() const { return culled_; }
    void SetClip(bool clipped, const Rect& rect, bool culled);

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnCanvasHierarchyChanged() override;
    void OnCanvasGroupChanged() override { MarkBatchDirty(); }
    void OnRectSizeChanged() override;

  protected:
    // Fills the vertex list with the graphic's own mesh; the plain graphic's is its rect, corners
    // lower left 0, upper left 1, upper right 2, lower right 3, triangles (0, 1, 2) and (2, 3, 0).
    virtual void BuildMesh(VertexList& vertices);

    Color color_ = Color::white;

  private:
    friend class UiSystem;        // the rebuild queue
    friend class Canvas;          // the drawing order
    friend class CanvasHitIndex;  // where raycasts find it
    void CanvasMayHaveChanged();

    std::shared_ptr<Material> material_;
    mutable Handle<Canvas> canvas_;
    mutable bool canvasKnown_ = false;
    Handle<Canvas> orderedIn_;  // the sorting canvas that last listed it
    bool vertsDirty_ = true;
    bool materialDirty_ = true;
    bool queued_ = false;
    bool batchDirty_ = false;  // queued with its sorting canvas for a new batch
    bool hitMoved_ = false;    // queued with its sorting canvas's hit index
    bool clipped_ = false;
    bool culled_ = false;
    Rect clipRect_;
    std::shared_ptr<const CanvasMesh> mesh_;
    int meshBuilds_ = 0;
    Event<> onVertices_, onLayout_, onMaterial_;
    int depth_ = -1;
};

}  // namespace engine
