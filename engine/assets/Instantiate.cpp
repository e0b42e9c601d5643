/*
 * Creates live objects from template or scene descriptions, or by copying a live object tree. Both
 * ways work in passes: all objects under an inactive root, then all components, then the field
 * values, so a reference may point anywhere in the tree regardless of order. NodeBuilder resolves
 * references by the ids in the document, LiveCopier by a map from each original to its copy. Only
 * after that is a root given its requested pose and activated in a batch, which may run hooks that
 * destroy it, so callers must expect a null or a shorter list.
 */
#include "engine/assets/Instantiate.h"

#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/TemplateSettings.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace engine {
namespace {

using nlohmann::json;

// While world is false, position and rotation are ignored and the root keeps the local values the
// build gave it.
struct Pose {
    bool world = false;
    Vector3 position;
    Quaternion rotation;
};

// A new object, inactive so that nothing added to it runs a hook before the batch, in the active
// scene or under the parent.
SceneObject* NewInactive(const std::string& name, Transform* parent) {
    SceneObject* o = SceneObject::Create(name);
    o->SetActive(false);
    if (parent) o->GetTransform().SetParent(parent, false);
    return o;
}

// Overrides the position and rotation set during the build with world values; the scale stays as
// built.
void PlaceRoot(SceneObject& root, const Pose& pose) {
    if (!pose.world) return;
    root.GetTransform().SetPosition(pose.position);
    root.GetTransform().SetRotation(pose.rotation);
}

// A destroyed parent counts as no parent, so the new object ends up in the active scene instead of
// under a dying one.
Transform* Alive(Transform* parent) {
    return parent && !parent->IsDestroyed() ? parent : nullptr;
}

// A reference to an object also accepts a component of it (its transform first), so that a field
// of a component type may name the object that carries the component.
bool SetReference(const ComponentField& field, Component& c, Object* target) {
    // readRef both tests the type and stores the target, so the first success ends the search. A
    // null target it turns down falls through to false, because dynamic_cast of null gives null.
    if (field.readRef(c, target)) return true;
    if (auto* o = dynamic_cast<SceneObject*>(target))
        for (auto& other : o->Components())
            if (!other->IsDestroyed() && field.readRef(c, other.get())) return true;
    return false;
}

// Builds objects from their descriptions: first the objects, then their components, then the
// settings (references resolved by local id across everything built), all before any hook.
class NodeBuilder {
  public:
    explicit NodeBuilder(std::string what) : what_(std::move(what)) {}

    // Call once for each root, then Finish once. The builder keeps pointers to the nodes, so they
    // must outlive Finish. The root's own active flag is not applied here; the caller hands it to
    // the activation.
    SceneObject* Build(const TemplateNode& node, Transform* parent, const std::string* rootName) {
        SceneObject* root = NewInactive(rootName ? *rootName : node.name, parent);
        Describe(node, *root);
        BuildChildren(node, *root);
        return root;
    }

    // The two loops must not be merged: component ids enter byId_ in AddComponents, and a field on
    // the first object may name a component on the last.
    void Finish() {
        for (auto& [node, object] : built_)
            AddComponents(*node, *object);
        for (auto& [tc, c] : components_)
            ApplyFields(*tc, *c);
    }

  private:
    void Describe(const TemplateNode& node, SceneObject& o) {
        Transform& t = o.GetTransform();
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        o.SetLayer(node.layer);
        if (node.tag != o.Tag()) {
            // A tag that SetTag refuses with an Error costs a warning, not the whole build.
            try {
                o.SetTag(node.tag);
            } catch (const Error& e) {
                Log::Warning("[Template] " + what_ + ": " + e.what());
            }
        }
        // An id of 0 means the node has none. If an id is repeated, the later entry replaces the
        // earlier, and components are entered after all objects.
        if (node.id) byId_[node.id] = &o;
        built_.emplace_back(&node, &o);
    }

    void BuildChildren(const TemplateNode& node, SceneObject& parent) {
        for (const TemplateNode& child : node.children) {
            SceneObject* o = SceneObject::Create(child.name);
            // A child gets its own flag at once, unlike the root: the inactive root above it holds
            // the hooks back, and its described components are not added until Finish.
            o->SetActive(child.active);
            o->GetTransform().SetParent(&parent.GetTransform(), false);
            Describe(child, *o);
            BuildChildren(child, *o);
        }
    }

    void AddComponents(const TemplateNode& node, SceneObject& o) {
        for (const TemplateComponent& tc : node.components) {
            const ComponentType* type = ComponentRegistry::Get().Find(tc.type);
            // An unknown type loses only that component. Its id is never entered, so references to
            // it are reported later as not being in the document.
            if (!type || !type->factory) {
                Log::Error(
                    "[Template] " + what_ + ": unknown component type '" + tc.type + "' on " + o.GetName() +
                    " skipped (the nearest types: " + ComponentRegistry::Get().NearestNames(tc.type) + ")");
                continue;
            }
            Component* c = o.Add(tc.type);
            if (!c) continue;
            c->SetEnabled(tc.enabled);
            if (tc.id) byId_[tc.id] = c;
            components_.emplace_back(&tc, c);
        }
    }

    void ApplyFields(const TemplateComponent& tc, Component& c) {
        const ComponentType* type = c.Type();
        // Declared ahead of the scope because the lambda captures it by reference. The loop
        // rewrites it for each field, so a warning from inside a value names the field being read.
        std::string where;
        // References inside a setting's value name ids of the document too.
        ReferenceScope scope(
            [&](const json& ref) -> Object* {
                auto id = ref.is_object() ? ref.find("$ref") : ref.end();
                auto it =
                    id != ref.end() && id->is_number_integer() ? byId_.find(id->get<int>()) : byId_.end();
                if (it != byId_.end()) return it->second;
                // A JSON null stands for no reference and passes silently; anything else that
                // leads to no known id is reported.
                if (!ref.is_null())
                    Log::Warning("[Template] " + where + " refers to " + ref.dump() +
                                 ", which is not in it; left none");
                return nullptr;
            },
            nullptr);
        for (auto& [key, value] : tc.fields.items()) {
            where = what_ + ": " + tc.type + "." + key + " on " + c.GetName();
            const ComponentField* field = type->FindField(key);
            if (!field) {
                Log::Warning("[Template] " + where +
                             " is not a field of the type; skipped (its fields: " + type->FieldNames() + ")");
                continue;
            }
            if (field->IsReference()) {
                ApplyReference(*field, value, c, where);
                continue;
            }
            if (!field->read) continue;
            // A failure in one field is logged and the loop goes on to the next. The handler for
            // asset references stands before the general one because handlers are tried in order.
            try {
                const IntegerSetting integer = SetIntegerField(*field, c, value);
                if (integer == IntegerSetting::CannotHold)
                    Log::Warning("[Template] " + where + " cannot hold " + value.dump() + "; skipped");
                // Only a field that is not an integer goes on to the general read; for an integer
                // field SetIntegerField has already settled the matter, including the case warned
                // about above.
                if (integer != IntegerSetting::NotAnInteger) continue;
                field->read(c, value);
            } catch (const AssetReferenceError& e) {
                Log::Error("[Template] " + where + ": " + e.what() + "; left as it was");
            } catch (const std::exception& e) {
                Log::Warning("[Template] " + where + " has a value of the wrong form (" + e.what() +
                             "); skipped");
            }
        }
    }

    // Null clears the field through readRef. For {"$ref": 7} the object or component entered under
    // id 7 is looked up and offered to SetReference; a malformed value or an unknown id returns
    // before the field is touched.
    void ApplyReference(const ComponentField& field, const json& value, Component& c,
                        const std::string& where) {
        if (value.is_null()) {
            field.readRef(c, nullptr);
            return;
        }
        auto ref = value.is_object() ? value.find("$ref") : value.end();
        if (ref == value.end() || !ref->is_number_integer()) {
            Log::Warning("[Template] " + where + " must be {\"$ref\": id} or null; skipped");
            return;
        }
        auto it = byId_.find(ref->get<int>());
        if (it == byId_.end()) {
            Log::Warning("[Template] " + where + " refers to id " + ref->dump() +
                         ", which is not in it; left none");
            return;
        }
        if (!SetReference(field, c, it->second))
            Log::Warning("[Template] " + where + " refers to id " + ref->dump() +
                         " of the wrong type; left none");
    }

    std::string what_;
    // Parents come before their children, root after root. The node pointers belong to the
    // caller's template.
    std::vector<std::pair<const TemplateNode*, SceneObject*>> built_;
    std::vector<std::pair<const TemplateComponent*, Component*>> components_;
    // Holds objects and components alike, from every root built, so one root may refer into
    // another.
    std::unordered_map<int, Object*> byId_;
};

// Activation runs create hooks, and a hook may destroy what was just built; outside a frame that
// frees it at once. So what is handed back is read through handles taken before: only what is
// still alive.
std::vector<SceneObject*> ActivateBuilt(Runtime& rt, const std::vector<SceneObject*>& built,
                                        const std::vector<bool>& active) {
    std::vector<Handle<SceneObject>> kept(built.begin(), built.end());
    // The two lists run in parallel: active[i] is the state wanted for built[i].
    rt.ActivateBatch(built, active);
    std::vector<SceneObject*> alive;
    // Destroyed objects are left out, so positions in the result need not match those in built.
    for (const Handle<SceneObject>& h : kept)
        if (SceneObject* o = h.Get(); o && !o->IsDestroyed()) alive.push_back(o);
    return alive;
}

// The active argument is the state the template or original asked for, as the root itself was kept
// inactive during the build. Returns null when a hook destroyed the root.
SceneObject* ActivateBuiltRoot(SceneObject* root, bool active) {
    std::vector<SceneObject*> alive = ActivateBuilt(Runtime::Current(), {root}, {active});
    return alive.empty() ? nullptr : alive.front();
}

SceneObject* FromNode(const Template& t, Transform* parent, const Pose& pose) {
    parent = Alive(parent);
    NodeBuilder builder(t.Name());
    std::string name = t.Name() + "(Clone)";
    SceneObject* root = builder.Build(t.Root(), parent, &name);
    builder.Finish();
    // Placing the root after Finish puts the pose on the transform it ends up with, even if a
    // component replaced the first one, and before activation so that hooks already see it.
    PlaceRoot(*root, pose);
    return ActivateBuiltRoot(root, t.Root().active);
}

// Copies a live tree: objects first, then components, then settings, references inside the tree
// mapped to the copies.
class LiveCopier {
  public:
    // CopyObject fills objects_ and map_ for the whole tree before any component is copied, and
    // the field pass runs last, when map_ is complete.
    SceneObject* Copy(const SceneObject& original, Transform* parent) {
        SceneObject* root = NewInactive(original.GetName() + "(Clone)", parent);
        CopyObject(original, *root);
        for (auto& [from, to] : objects_)
            CopyComponents(*from, *to);
        for (auto& [from, to] : components_)
            CopyFields(*from, *to);
        return root;
    }

  private:
    void CopyObject(const SceneObject& from, SceneObject& to) {
        const Transform& ft = from.GetTransform();
        Transform& tt = to.GetTransform();
        tt.SetLocalPosition(ft.LocalPosition());
        tt.SetLocalRotation(ft.LocalRotation());
        tt.SetLocalScale(ft.LocalScale());
        to.SetLayer(from.Layer());
        if (from.Tag() != to.Tag()) to.SetTag(from.Tag());
        // The transform is entered beside its object, so a field that refers to either one finds
        // the copy.
        map_[&from] = &to;
        map_[&ft] = &tt;
        objects_.emplace_back(&from, &to);
        for (Transform* child : ft.Children()) {
            // Destroyed children are not copied and not entered in map_, so a reference to one is
            // not redirected.
            if (child->IsDestroyed()) continue;
            const SceneObject& fc = child->Owner();
            SceneObject* tc = SceneObject::Create(fc.GetName());
            tc->SetActive(fc.ActiveSelf());
            tc->GetTransform().SetParent(&tt, false);
            CopyObject(fc, *tc);
        }
    }

    void CopyComponents(const SceneObject& from, SceneObject& to) {
        for (auto& c : from.Components()) {
            if (c->IsDestroyed()) continue;
            const ComponentType* type = c->Type();
            if (c.get() == &from.GetTransform()) {
                // A transform of a derived kind (a rect transform) replaces the copy's plain one.
                const Component& kind = *c;
                // A plain transform needs nothing more, since CopyObject has already copied its
                // values.
                if (typeid(kind) == typeid(Transform) || !type || !type->factory) continue;
                if (Component* copy = to.Add(type->name)) {
                    // Overwrites the entry CopyObject made for the plain transform; otherwise
                    // references in the tree would lead to the transform that was replaced.
                    map_[c.get()] = copy;
                    components_.emplace_back(c.get(), copy);
                }
                continue;
            }
            if (!type || type->name.empty() || !type->factory) {
                Log::Error("[Instantiate] " + from.GetName() + ": component type " + c->TypeName() +
                           " is not registered; not copied");
                continue;
            }
            Component* copy = to.Add(type->name);
            if (!copy) continue;
            copy->SetEnabled(c->Enabled());
            map_[c.get()] = copy;
            components_.emplace_back(c.get(), copy);
        }
    }

    void CopyFields(const Component& from, Component& to) {
        // The assets the fields hold are shared with the copy, whatever they came from.
        AssetCopyScope assets;
        // A target inside a setting's value becomes its copy when it lies in the copied tree.
        std::vector<Object*> targets;
        // References inside a value make a round trip through JSON: writing one stores the target
        // in targets and emits its position, and reading looks that position up. If the value
        // names an outside object and then one in the tree, they become {"$ref": 0} and {"$ref":
        // 1}; the first reads back as the same object, the second as its copy.
        ReferenceScope scope(
            [&](const json& ref) -> Object* {
                auto id = ref.is_object() ? ref.find("$ref") : ref.end();
                if (id == ref.end() || !id->is_number_unsigned() || id->get<size_t>() >= targets.size())
                    return nullptr;
                Object* target = targets[id->get<size_t>()];
                auto it = map_.find(target);
                return it == map_.end() ? target : it->second;
            },
            [&](Object* target) {
                targets.push_back(target);
                return json{{"$ref", targets.size() - 1}};
            });
        // Walks from the component's own type up through its bases, as each type's list is visited
        // separately and inherited fields would otherwise be missed.
        for (const ComponentType* t = from.Type(); t; t = t->Base())
            for (const ComponentField& f : t->fields) {
                try {
                    if (f.IsReference()) {
                        Object* target = f.writeRef ? f.writeRef(from) : nullptr;
                        // A null target is never a key of map_, so it stays null and is passed on
                        // as such. A target outside the tree is shared with the original.
                        auto it = map_.find(target);
                        SetReference(f, to, it == map_.end() ? target : it->second);
                    } else if (f.read && f.write) {
                        f.read(to, f.write(from));
                    }
                } catch (const std::exception& e) {
                    Log::Warning("[Instantiate] " + from.GetName() + ": field " + t->name + "." + f.name +
                                 " not copied (" + e.what() + ")");
                }
            }
    }

    std::unordered_map<const Object*, Object*> map_;
    std::vector<std::pair<const SceneObject*, SceneObject*>> objects_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

SceneObject* FromLive(const SceneObject& original, Transform* parent, Pose pose) {
    if (original.IsDestroyed()) {
        Log::Error("[Instantiate] the object to copy is destroyed");
        return nullptr;
    }
    // Must precede the test below, so that a destroyed parent is treated like none and the copy
    // keeps its world place.
    parent = Alive(parent);
    if (!parent && !pose.world) {
        // A plain copy keeps where the original is in the world.
        pose.world = true;
        // An original at local (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0) is
        // copied to the top level at (11, 0, 0). With a live parent and no pose, the copy keeps
        // the local (1, 0, 0) under that parent.
        pose.position = original.GetTransform().Position();
        pose.rotation = original.GetTransform().Rotation();
    }
    bool active = original.ActiveSelf();
    SceneObject* root = LiveCopier().Copy(original, parent);
    PlaceRoot(*root, pose);
    return ActivateBuiltRoot(root, active);
}

}  // namespace

SceneObject* Instantiate(const Template& t, Transform* parent) {
    return FromNode(t, parent, {});
}

// The position and rotation are world values even when a parent is given.
SceneObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    return FromNode(t, parent, {true, position, rotation});
}

SceneObject* Instantiate(const Asset& templateAsset, Transform* parent) {
    // The parsed template is held here until the build has finished, because NodeBuilder points
    // into its nodes. Null is returned when the asset yields no template.
    auto t = Template::FromAsset(templateAsset);
    return t ? Instantiate(*t, parent) : nullptr;
}

SceneObject* Instantiate(const Asset& templateAsset, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    auto t = Template::FromAsset(templateAsset);
    return t ? Instantiate(*t, position, rotation, parent) : nullptr;
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return FromLive(original, parent, {});
}

SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    return FromLive(original, parent, {true, position, rotation});
}

// All roots share one builder and a single Finish, so references across roots resolve. Roots keep
// the names in their nodes, without "(Clone)".
std::vector<SceneObject*> InstantiateRoots(const std::vector<TemplateNode>& roots, Scene& scene,
                                           const std::string& what) {
    Runtime& rt = Runtime::Current();
    Scene& previous = rt.ActiveScene();
    // Objects without a parent are created in the active scene, so the target scene has to be
    // active while building.
    rt.SetActiveScene(scene);
    NodeBuilder builder(what);
    std::vector<SceneObject*> built;
    std::vector<bool> active;
    for (const TemplateNode& node : roots) {
        built.push_back(builder.Build(node, nullptr, nullptr));
        active.push_back(node.active);
    }
    builder.Finish();
    // Restored before activation, so hooks run with the earlier scene active again. If that scene
    // is destroyed, the target scene stays active.
    if (!previous.IsDestroyed()) rt.SetActiveScene(previous);
    return ActivateBuilt(rt, built, active);
}

}  // namespace engine
