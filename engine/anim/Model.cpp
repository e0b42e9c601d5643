/*
 * Looks up pieces of a loaded model, builds a scene tree from it and registers models with the
 * asset system. InstantiateModel makes one object per node under a new root, then attaches
 * renderers in a second pass, because a skin may name joints anywhere in the list. Meshes,
 * materials and clips are shared with the model, not copied. RegisterModelKind supplies the loader
 * and lets a reference to a mesh or clip be answered by a part of a model.
 */
#include "engine/anim/Model.h"

#include "engine/anim/Animation.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/ContentLimits.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/text/StringUtil.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace engine {

// Walks up the parents, putting each name in front: Hand under Arm under Body gives
// "Body/Arm/Hand". A node outside the list gives an empty path. The parent links must not form a
// loop, or the walk would not end.
std::string Model::PathOf(int node) const {
    std::string path;
    for (int i = node; i >= 0 && size_t(i) < nodes.size(); i = nodes[size_t(i)].parent)
        path = path.empty() ? nodes[size_t(i)].name : nodes[size_t(i)].name + "/" + path;
    return path;
}

// Names match regardless of ASCII case, and the first match wins when several meshes share a name.
// FindClip works the same way.
std::shared_ptr<Mesh> Model::FindMesh(std::string_view name) const {
    const std::string key = ToLowerAscii(name);
    for (const ModelMesh& m : meshes)
        if (ToLowerAscii(m.name) == key) return m.mesh;
    return nullptr;
}

std::shared_ptr<AnimationClip> Model::FindClip(std::string_view name) const {
    const std::string key = ToLowerAscii(name);
    for (const auto& c : clips)
        if (ToLowerAscii(c->GetName()) == key) return c;
    return nullptr;
}

SceneObject* InstantiateModel(const Model& model, Transform* parent) {
    // A destroyed parent counts as none, so the model is still built, without a parent.
    if (parent && parent->IsDestroyed()) parent = nullptr;
    // Built inactive, so that no hook runs before the whole tree is in place.
    SceneObject* root = SceneObject::Create(model.GetName() + "(Clone)");
    root->SetActive(false);
    if (parent) root->GetTransform().SetParent(parent, false);
    std::vector<SceneObject*> objects;
    objects.reserve(model.nodes.size());
    for (const ModelNode& node : model.nodes) {
        SceneObject* o = SceneObject::Create(node.name);
        Transform& t = o->GetTransform();
        // Objects are looked up by index as they are made, so a parent must come before its
        // children in the node list. Nodes with a negative parent hang from the new root.
        t.SetParent(node.parent < 0 ? &root->GetTransform() : &objects[size_t(node.parent)]->GetTransform(),
                    false);
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        objects.push_back(o);
    }
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& node = model.nodes[i];
        for (size_t k = 0; k < node.meshes.size(); ++k) {
            const ModelMesh& part = model.meshes[size_t(node.meshes[k])];
            SceneObject* o = objects[i];
            // The first mesh goes on the node's own object, so a node with three meshes gets two
            // extra children.
            if (k > 0) {
                // A mesh's further primitives draw from children named after their parts.
                o = SceneObject::Create(part.name);
                o->GetTransform().SetParent(&objects[i]->GetTransform(), false);
            }
            // Skinning needs both a skin on the node and bone weights in the mesh; a part lacking
            // either is drawn by a plain MeshRenderer.
            if (node.skin >= 0 && !part.mesh->boneWeights.empty()) {
                auto* r = o->Add<SkinnedMeshRenderer>();
                r->sharedMesh = part.mesh;
                // Bones are added in the order of the skin's joint list, so a position in that
                // list is also the position in bones.
                for (int joint : model.skins[size_t(node.skin)].joints)
                    r->bones.emplace_back(&objects[size_t(joint)]->GetTransform());
                if (const int bone = model.skins[size_t(node.skin)].root; bone >= 0)
                    r->rootBone = &objects[size_t(bone)]->GetTransform();
                r->localBounds = part.mesh->bounds;
                r->SetSharedMaterial(part.material);
            } else {
                o->Add<MeshRenderer>()->SetSharedMaterial(part.material);
                o->Add<MeshFilter>()->SetSharedMesh(part.mesh);
            }
        }
    }
    // Added even when the model has no clips. Each clip is registered under its own name.
    auto* animation = root->Add<Animation>();
    for (const auto& clip : model.clips)
        animation->AddClip(clip, clip->GetName());
    // Activation can run hooks that destroy the new object, so it is followed through a handle and
    // not the raw pointer. The caller gets null if it did not survive.
    Handle<SceneObject> kept(root);
    Runtime::Current().ActivateBatch({root}, {true});
    SceneObject* alive = kept.Get();
    return alive && !alive->IsDestroyed() ? alive : nullptr;
}

void RegisterModelKind() {
    AssetLoader loader;
    loader.build = [](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
        if (!source.payload) {
            why = "it has no entry";
            return nullptr;
        }
        return ReadModel(source.name, *source.payload, why);
    };
    AssetKinds::Register(AssetKind::Model, std::move(loader));
    // A reference names the piece of a model by its part; the parts of the wanted kind are listed
    // when it names none or one the model lacks.
    auto picker = [](bool meshes) {
        // The flag is captured by value because the returned function outlives the call to picker.
        return [meshes](const std::shared_ptr<Asset>& asset, const std::string& part,
                        std::string& why) -> std::shared_ptr<Object> {
            const auto* model = dynamic_cast<const Model*>(asset.get());
            // An asset that is not a model gives null and leaves the reason as it was.
            if (!model) return nullptr;
            std::shared_ptr<Object> found;
            if (!part.empty())
                found = meshes ? std::shared_ptr<Object>(model->FindMesh(part)) : model->FindClip(part);
            if (found) return found;
            std::string names;
            if (meshes)
                for (const ModelMesh& m : model->meshes)
                    names += (names.empty() ? "" : ", ") + m.name;
            else
                for (const auto& c : model->clips)
                    names += (names.empty() ? "" : ", ") + c->GetName();
            const std::string what = meshes ? "mesh" : "clip";
            // With meshes Body and Head, asking for Arm gives: the model has no mesh "Arm" (its
            // meshes: Body, Head). An empty list reads as none.
            why = (part.empty() ? "a model's " + what + " is named by \"part\""
                                : "the model has no " + what + " \"" + part + "\"") +
                  " (its " + what + (meshes ? "es: " : "s: ") + (names.empty() ? "none" : names) + ")";
            return nullptr;
        };
    };
    AssetReferences::Provide<Mesh>(AssetKind::Model, picker(true));
    AssetReferences::Provide<AnimationClip>(AssetKind::Model, picker(false));
}

}  // namespace engine
