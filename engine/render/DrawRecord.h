#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiVertex.h"

namespace engine {

class Component;
class Material;
class Mesh;
class Texture;

// The rendering record: what each camera drew in a frame, in drawing order, with everything a
// renderer needs to turn it into pixels (RenderPasses). Nothing is drawn here.

// One canvas graphic as drawn: its kept mesh (in the graphic's local space), the matrix into the
// space of its canvas's root (where clip rects are), its texture and material, and how it is
// tinted and faded. A pixel is texture sample x vertex colour x tint, its alpha also x alpha; a
// clipped batch draws only inside clipRect. Text batches name their font: a glyph quad's uv0 is
// the cell of its UTF-16 code unit in the font's virtual page (column = unit mod 256, row = unit
// / 256, each cell 1/256 of the page per side; the cell of U+FFFC is an inline box, drawn from the
// material instead of the font).
struct CanvasBatch {
    Handle<Object> graphic;
    std::shared_ptr<const CanvasMesh> mesh;
    Matrix4x4 localToCanvas = Matrix4x4::identity;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> material;  // its shader's name is the material's
    Color tint = Color::white;           // the material's "_Color"
    float alpha = 1.0f;                  // canvas groups' alpha
    bool clipped = false;
    Rect clipRect;     // in the canvas's root space
    int depth = 0;     // draw order within the canvas
    std::string font;  // text only
    int fontSize = 0;
};

// The batches of a canvas as a record holds them: a read-only view of the canvas's kept batches,
// shared by the records that hold it (a canvas changes its kept batches only where nobody else
// holds them, so a record keeps what it was given). Indexed and iterated like a vector.
class CanvasBatchList {
  public:
    // Every graphic of the canvas in drawing order, and which of them are drawn.
    struct Store {
        std::vector<CanvasBatch> batches;
        std::vector<uint32_t> drawn;
    };

    CanvasBatchList() = default;
    explicit CanvasBatchList(std::shared_ptr<const Store> store) : store_(std::move(store)) {}

    size_t size() const { return store_ ? store_->drawn.size() : 0; }
    bool empty() const { return size() == 0; }
    const CanvasBatch& operator[](size_t i) const { return store_->batches[store_->drawn[i]]; }
    const CanvasBatch& front() const { return (*this)[0]; }
    const CanvasBatch& back() const { return (*this)[size() - 1]; }

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CanvasBatch;
        using difference_type = std::ptrdiff_t;
        using pointer = const CanvasBatch*;
        using reference = const CanvasBatch&;
        const_iterator() = default;
        const_iterator(const Store* store, size_t at) : store_(store), at_(at) {}
        reference operator*() const { return store_->batches[store_->drawn[at_]]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

      private:
        const Store* store_ = nullptr;
        size_t at_ = 0;
    };
    const_iterator begin() const { return {store_.get(), 0}; }
    const_iterator end() const { return {store_.get(), size()}; }

  private:
    std::shared_ptr<const Store> store_;
};

enum class DrawKind { Renderer, Canvas };

// A particle as drawn: a square facing the camera, `size` wide, around its world position.
struct Billboard {
    Vector3 position;
    float size = 1.0f;
    Color color;
};

// One renderer or canvas as a camera (or the screen overlay) drew it.
struct DrawItem {
    DrawKind kind = DrawKind::Renderer;
    Handle<Component> source;
    std::string name;  // the object's
    int layer = 0;
    int sortingLayerId = 0;
    int sortingLayerValue = 0;
    int sortingOrder = 0;
    float distance = 0;  // from the camera along its forward
    // Renderers.
    std::string rendererKind;
    std::vector<std::shared_ptr<Material>> materials;
    // Its property block's "_Color", else its "_TintColor", when the block holds one: the colour
    // this renderer draws in over the materials it shares with others.
    bool hasBlockTint = false;
    Color blockTint = Color::white;
    // Its property block's floats, which draw in place of the materials' own of those names, and
    // its "_MainTex_ST" when it holds one: the main texture's scale (x, y) and offset (z, w).
    std::vector<std::pair<std::string, float>> blockFloats;
    bool hasBlockTextureST = false;
    Vector4 blockTextureST{1, 1, 0, 0};
    Bounds bounds;
    // Renderers that draw a mesh (mesh renderers: their filter's shared mesh; skinned ones: theirs,
    // in its bind pose): the mesh, read when drawn, and the object's matrix into the world.
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 localToWorld = Matrix4x4::identity;
    // Skinned renderers: per bone, from the mesh's bind space into the renderer's object space
    // (the bind pose, the bone's matrix into the world, the world into the renderer's object).
    std::vector<Matrix4x4> joints;
    // Particle renderers: their system's live particles. Trails: their points in the world, oldest
    // first, and the ribbon's width at the oldest and the newest.
    std::vector<Billboard> billboards;
    std::vector<Vector3> ribbon;
    float ribbonWidths[2] = {0, 0};
    // Sprite renderers with a sprite: its texture, its quad in the object's space (lower left,
    // upper left, upper right, lower right, mirrored by the flips) with the uvs of its rect, and
    // the renderer's colour.
    bool hasSprite = false;
    std::shared_ptr<Texture> spriteTexture;
    Vector3 spriteCorners[4];
    Vector2 spriteUVs[4];
    Color spriteColor = Color::white;
    // Canvases: the root's matrix into the world and the batches in drawing order.
    Matrix4x4 canvasToWorld = Matrix4x4::identity;
    CanvasBatchList batches;
};

// A fog a camera's image effect puts over its picture in place of the scene's: the scene's modes
// and formulas with its own colour, distances and density, over the depth beyond `offset`, mixed
// in by `strength` (0 none, 1 as the scene's fog would).
struct CameraFog {
    FogMode mode = FogMode::ExponentialSquared;
    Color color;
    float start = 0, end = 300, density = 0.01f;
    float offset = 0;
    float strength = 1;
};

// One camera's draw: where, how it cleared, what its mask saw, in drawing order.
struct CameraDraw {
    Handle<Camera> camera;
    std::string name;
    float depth = 0;
    uint32_t cullingMask = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    std::shared_ptr<Texture> target;  // none: the screen
    Rect pixelRect;
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
    Matrix4x4 cullingMatrix;
    bool onDemand = false;       // rendered by a call, not by the frame
    bool invertCulling = false;  // the render system's flag when it was drawn
    bool clipToPlane = false;    // the camera's clip plane (Camera::clipPlane), in the world
    Vector4 clipPlane;
    // Clearing with the sky: the sky material (the camera's Skybox component's, else the render
    // settings'), none for the background colour.
    std::shared_ptr<Material> sky;
    // An image effect's fog in place of the scene's (the under-water fog), when one set it.
    bool hasFog = false;
    CameraFog fog;
    std::vector<std::string> effects;  // the enabled camera effects of its object, in component order
    // Its replacement shader's name ("" when none) and the tag renderers are matched by.
    std::string replacementShader, replacementTag;
    // Where its depth goes when its depth-texture mode asks for one (RenderSystem::DepthTextureOf).
    std::shared_ptr<Texture> depthTexture;
    std::vector<DrawItem> items;
};

// A light of the frame, as it was set.
struct LightRecord {
    Handle<Component> light;
    int type = 2;
    Color color;
    float intensity = 1, bounceIntensity = 1, range = 10, spotAngle = 30;
    uint32_t cullingMask = 0;
    Vector3 position, direction;
};

// A projector of the frame.
struct ProjectorRecord {
    Handle<Component> projector;
    std::shared_ptr<Material> material;
    uint32_t ignoreLayers = 0;
    float nearClipPlane = 0, farClipPlane = 0, fieldOfView = 0, aspectRatio = 1, orthographicSize = 0;
    bool orthographic = false;
    Vector3 position, direction;
    Matrix4x4 worldToProjector = Matrix4x4::identity;  // as a camera's world-to-camera matrix
};

// A frame's record: the draws rendered on demand since the previous record (in call order), the
// cameras in depth order, then the screen-overlay canvases drawn over them in sorting order.
struct FrameRecord {
    int64_t frame = 0;
    std::vector<CameraDraw> onDemand;
    std::vector<CameraDraw> cameras;
    std::vector<DrawItem> overlay;
    std::vector<LightRecord> lights;
    std::vector<ProjectorRecord> projectors;
    RenderSettings settings;
};

// Something a camera draws: a renderer or a canvas. Sources register with the render system while
// they are active and enabled.
class DrawSource {
  public:
    virtual ~DrawSource() = default;
    // Drawn for the camera (its layer is in the mask and it takes part in that camera's draw).
    virtual bool DrawnBy(const Camera& camera) const = 0;
    // Drawn over every camera, in screen space (overlay canvases).
    virtual bool DrawnAsOverlay() const { return false; }
    // Fills the item's sorting fields and content; camera is none for the overlay.
    virtual void Record(const Camera* camera, DrawItem& item) const = 0;
    // Creation order, the last tie-breaker of drawing order.
    virtual uint64_t DrawSequence() const = 0;
};

}  // namespace engine
