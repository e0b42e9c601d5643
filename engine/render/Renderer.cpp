/*
 * Holds the state of things drawn in the world and copies it into a DrawItem when a camera or the
 * overlay is recorded. Enabling a renderer adds it to the current RenderSystem as a draw source
 * and disabling removes it; in between, DrawnBy filters by layer and Record fills the item. The
 * mesh and sprite kinds extend that common record with their own geometry and keep the local
 * bounds that the world bounds come from.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "engine/world/Transform.h"

namespace engine {

// Looks the name up with find, so reading an unset name adds no entry and an empty block stays
// empty.
float MaterialPropertyBlock::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

Vector4 MaterialPropertyBlock::GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it != vectors_.end() ? it->second : Vector4();
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it != textures_.end() ? it->second : nullptr;
}

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    vectors_.clear();
    textures_.clear();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    shared_ = std::move(materials);
    ownMaterials_ = false;
}

// Replaces the first slot and keeps the others. Clearing the flag makes the next Materials() call
// copy every non-null slot, including those left alone here.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (shared_.empty())
        shared_.push_back(std::move(material));
    else
        shared_[0] = std::move(material);
    ownMaterials_ = false;
}

// The copies overwrite the entries of shared_ itself, so SharedMaterials() returns them too from
// then on. Null slots stay null, which keeps the slot indices unchanged.
const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    if (!ownMaterials_) {
        for (auto& m : shared_)
            if (m) m = Material::CopyOf(*m, m->GetName() + " (Instance)");
        ownMaterials_ = true;
    }
    return shared_;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    const auto& m = Materials();
    return m.empty() ? nullptr : m[0];
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    shared_ = std::move(materials);
    // The given materials count as the renderer's own, so Materials() hands them back without
    // copying.
    ownMaterials_ = true;
}

std::string Renderer::SortingLayerName() const {
    return SortingLayers::NameOf(sortingLayerID);
}

void Renderer::SetSortingLayerName(const std::string& name) {
    int id = SortingLayers::IdOf(name);
    if (id < 0) {
        Log::Warning("[Renderer] " + GetName() + ": no sorting layer named " + name);
        return;
    }
    sortingLayerID = id;
}

Bounds Renderer::WorldBounds() const {
    const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    const Vector3 lo = localBounds.min(), hi = localBounds.max();
    // Starts as a point at the transformed low corner, which is why the loop begins at 1.
    Bounds out(m.MultiplyPoint3x4(lo), Vector3());
    // The three bits of i choose low or high per axis: i = 5 gives (hi.x, lo.y, hi.z). All eight
    // corners are needed because rotation can make any of them the extreme; a unit cube turned 45
    // degrees about y becomes about 1.41 wide in x and z.
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return out;
}

bool Renderer::DrawnBy(const Camera& camera) const {
    return IsActiveAndEnabled() && (camera.cullingMask & Layers::Bit(Owner().Layer())) != 0;
}

void Renderer::Record(const Camera* camera, DrawItem& item) const {
    item.kind = DrawKind::Renderer;
    item.source = Handle<Component>(const_cast<Renderer*>(this));
    item.name = GetName();
    item.layer = Owner().Layer();
    item.sortingLayerId = sortingLayerID;
    item.sortingLayerValue = SortingLayers::ValueOf(sortingLayerID);
    item.sortingOrder = sortingOrder;
    item.rendererKind = RendererKind();
    // Once Materials() has run, these are the renderer's own copies.
    item.materials = shared_;
    // The first name present wins, so "_Color" hides "_TintColor" when a block sets both.
    for (const char* name : {"_Color", "_TintColor"})
        if (!block_.IsEmpty() && block_.HasVector(name)) {
            item.hasBlockTint = true;
            item.blockTint = block_.GetColor(name);
            break;
        }
    if (!block_.IsEmpty()) {
        item.blockFloats.assign(block_.Floats().begin(), block_.Floats().end());
        if (block_.HasVector("_MainTex_ST")) {
            item.hasBlockTextureST = true;
            item.blockTextureST = block_.GetVector("_MainTex_ST");
        }
    }
    item.bounds = WorldBounds();
    item.mesh = DrawnMesh();
    if (item.mesh) item.localToWorld = GetTransform().LocalToWorldMatrix();
    if (camera) {
        const Transform& ct = camera->GetTransform();
        // Depth along the camera's forward axis, not straight-line distance: from a camera at the
        // origin facing +z, a centre at (3, 0, 10) gives 10. Centres behind the camera give
        // negative values.
        item.distance = Vector3::Dot(item.bounds.center - ct.Position(), ct.Forward());
    }
}

void Renderer::OnEnable() {
    RenderSystem::Current().AddSource(*this, *this);
}

void Renderer::OnDisable() {
    // Uses Find and checks for null, so disabling is harmless when no render system is there.
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveSource(*this);
}

std::shared_ptr<Mesh> MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = Owner().Get<MeshFilter>();
    return filter ? filter->SharedMesh() : nullptr;
}

void MeshRenderer::OnCreate() {
    // Takes a copy of the bounds; without a filter or mesh the current ones stay.
    if (const std::shared_ptr<Mesh> mesh = DrawnMesh()) localBounds = mesh->bounds;
}

void SpriteRenderer::Record(const Camera* camera, DrawItem& item) const {
    Renderer::Record(camera, item);
    if (!sprite_) return;
    item.hasSprite = true;
    item.spriteTexture = sprite_->GetTexture();
    item.spriteColor = color;
    // Set here because the base fills the matrix only for a renderer with a mesh.
    item.localToWorld = GetTransform().LocalToWorldMatrix();
    // The corners of the sprite's bounds, lower left first and clockwise, mirrored by the flips.
    const Bounds shape = SpriteGeometry::LocalBounds(*sprite_);
    const Vector3 lo = shape.min(), hi = shape.max();
    const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    const Vector3 corners[4] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
    const std::array<Vector2, 4> uvs = SpriteGeometry::MeshUVs(*sprite_);
    for (int k = 0; k < 4; ++k) {
        // Flips negate the position but leave the UV with its corner, which mirrors the image
        // about the object's origin: with x from -1 to 3, flipX gives 1 to -3.
        item.spriteCorners[k] = Vector3(corners[k].x * sx, corners[k].y * sy, 0);
        item.spriteUVs[k] = uvs[size_t(k)];
    }
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    if (!sprite_) {
        localBounds = Bounds();
        return;
    }
    localBounds = SpriteGeometry::LocalBounds(*sprite_);
}

}  // namespace engine
