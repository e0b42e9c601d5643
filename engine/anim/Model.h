#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;
class Mesh;
class SceneObject;
class Transform;

// One node of a model: its object's name (unique among its siblings, without "/"), its parent (an
// earlier node, -1 for a root), its local placement, the mesh parts it draws and its skin.
struct ModelNode {
    std::string name;
    int parent = -1;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one;
    std::vector<int> meshes;  // indices into Meshes(): the first drawn by the node, others by children
    int skin = -1;            // the skin its meshes are deformed by, or -1
};

// A mesh part: one primitive of a glTF mesh, with the material it draws with.
struct ModelMesh {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

// The joints of a skin (nodes, in the order of the mesh's bone indices and bind poses).
struct ModelSkin {
    std::string name;
    std::vector<int> joints;
    int root = -1;  // the skeleton's root node (the first joint when the file names none)
};

// A model read from a glTF 2.0 binary (docs/bundle-format.md, "Models"): its node tree (parents
// first), mesh parts, skins, and animation clips whose curves drive the nodes' paths below the
// model's root object. Positions are in the engine's left-handed space (the file's z negated).
class Model : public Asset {
  public:
    explicit Model(std::string name) : Asset(AssetKind::Model, std::move(name)) {}

    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
    std::vector<ModelSkin> skins;
    std::vector<std::shared_ptr<AnimationClip>> clips;

    // The node's path below the model's root object ("Armature/Hip/Leg").
    std::string PathOf(int node) const;
    // Parts by name (ASCII case ignored): a mesh part, a clip.
    std::shared_ptr<Mesh> FindMesh(std::string_view name) const;
    std::shared_ptr<AnimationClip> FindClip(std::string_view name) const;
};

template <>
struct AssetKindOf<Model> {
    static constexpr AssetKind value = AssetKind::Model;
};

// Reads a glTF 2.0 binary; none, with why, for a damaged file or one beyond the content limits
// (engine/assets/ContentLimits.h). Never throws.
std::shared_ptr<Model> ReadModel(const std::string& name, std::string_view bytes, std::string& why);

// Makes the model's objects: a root named after the model with "(Clone)", in the active scene or
// under the parent, an object per node below it with a MeshFilter and MeshRenderer for each mesh
// part (a SkinnedMeshRenderer whose bones are the joints' transforms for a skinned one), and on
// the root an Animation holding the model's clips by name. The objects come to life as one batch,
// as a template's do. None when the hooks destroyed the root.
SceneObject* InstantiateModel(const Model& model, Transform* parent = nullptr);

// The asset kind "model" (registered with the animation kinds), and what references name in it:
// a field of a mesh takes a model's mesh part, a field of a clip its clip, each by "part".
void RegisterModelKind();

}  // namespace engine
