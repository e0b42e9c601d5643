#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/DrawRecord.h"
#include "engine/world/Component.h"

namespace engine {

class Material;
class Sprite;
class Texture;

// Per-renderer values laid over its materials' properties without copying the materials.
class MaterialPropertyBlock {
  public:
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    void SetVector(const std::string& name, Vector4 v) { vectors_[name] = v; }
    void SetColor(const std::string& name, Color c) { vectors_[name] = Vector4(c); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures_[name] = std::move(t); }
    float GetFloat(const std::string& name) const;
    Vector4 GetVector(const std::string& name) const;
    Color GetColor(const std::string& name) const { return Color(GetVector(name)); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    // Whether a vector or colour of that name was set (an unset one reads as zero).
    bool HasVector(const std::string& name) const { return vectors_.count(name) != 0; }
    bool IsEmpty() const { return floats_.empty() && vectors_.empty() && textures_.empty(); }
    const std::map<std::string, float>& Floats() const { return floats_; }
    void Clear();

  private:
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

// Something that draws in the world for the cameras whose culling mask holds its layer: its
// materials (shared ones, or its own copies made on first access to Materials()), its sorting
// layer and order, a property block, bounds and lightmap data. The record lists it, it draws
// nothing itself.
class Renderer : public Component, public DrawSource {
  public:
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return shared_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> SharedMaterial() const { return shared_.empty() ? nullptr : shared_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own materials: copies of the shared ones (named "<name> (Instance)"), made on
    // the first call and kept; from then on they are what it draws with.
    const std::vector<std::shared_ptr<Material>>& Materials();
    std::shared_ptr<Material> GetMaterial();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    bool HasOwnMaterials() const { return ownMaterials_; }

    int sortingLayerID = 0;
    int sortingOrder = 0;
    std::string SortingLayerName() const;
    // An unknown name keeps the layer unchanged (logged).
    void SetSortingLayerName(const std::string& name);

    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    // The block as it stands, for reading without a copy (a draw reads it every frame).
    const MaterialPropertyBlock& PropertyBlock() const { return block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

    // Local bounds, and the box around them in world space.
    Bounds localBounds;
    Bounds WorldBounds() const;

    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    virtual const char* RendererKind() const { return "Renderer"; }
    // The mesh the renderer draws for this renderer; none leaves it record-only.
    virtual std::shared_ptr<Mesh> DrawnMesh() const { return nullptr; }

    // DrawSource.
    bool DrawnBy(const Camera& camera) const override;
    void Record(const Camera* camera, DrawItem& item) const override;
    uint64_t DrawSequence() const override { return Sequence(); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<std::shared_ptr<Material>> shared_;
    bool ownMaterials_ = false;
    MaterialPropertyBlock block_;
};

class Mesh;
class Transform;

// Draws its object's mesh filter's shared mesh; its bounds are the renderer's local bounds.
class MeshRenderer : public Renderer {
  public:
    // The shader of the material a renderer's "color" setting gives it: lit, opaque, its "_Color".
    static constexpr const char* kColorShader = "Lit/Color";
    const char* RendererKind() const override { return "MeshRenderer"; }
    std::shared_ptr<Mesh> DrawnMesh() const override;
    // Added after its filter was given a mesh, it takes that mesh's bounds (as the filter gives
    // them to a renderer already there).
    void OnCreate() override;
};

// A mesh deformed by bones: its shared mesh, its bones and root bone (weak), its materials (whole
// arrays, as any renderer's), its local bounds. Recorded, like the others.
class SkinnedMeshRenderer : public Renderer {
  public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Handle<Transform>> bones;
    Handle<Transform> rootBone;
    bool updateWhenOffscreen = false;
    const char* RendererKind() const override { return "SkinnedMeshRenderer"; }
    std::shared_ptr<Mesh> DrawnMesh() const override { return sharedMesh; }
    // Each bone's matrix from the mesh's bind space into this object's (at most the joints the
    // vertex program takes; a bone that died or has no bind pose holds the bind pose).
    std::vector<Matrix4x4> JointMatrices() const;
    void Record(const Camera* camera, DrawItem& item) const override;
};

// Draws a sprite, tinted and flipped; its local bounds follow the sprite.
class SpriteRenderer : public Renderer {
  public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
    const char* RendererKind() const override { return "SpriteRenderer"; }
    // Its sprite as a quad of the sprite's size in world units (its rect over its pixels per
    // unit) around the pivot, mirrored through the object's origin by the flips, in its colour.
    void Record(const Camera* camera, DrawItem& item) const override;

  private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
