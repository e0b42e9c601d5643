/*
 * Supplies the scene objects under which pooled copies are kept, each remembered in a static
 * handle of its own.
 */
#include "engine/base/Object.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/PoolRootType.h"

namespace {
engine::SceneObject* FindOrMake(engine::Handle<engine::SceneObject>& kept, const char* name) {
    // An empty handle leads to a new search, so a root that has gone is found or made again.
    if (engine::SceneObject* o = kept.Get()) return o;
    engine::Runtime& runtime = engine::Runtime::Current();
    // Searching by name first avoids a second root beside one the scene already has.
    engine::SceneObject* o = runtime.FindActive(name);
    if (!o) {
        o = engine::SceneObject::Create(name);
        runtime.KeepAcrossScenes(*o);
    }
    kept.Reset(o);
    return o;
}
}  // namespace

engine::SceneObject* PoolRoots::ActorRoot() {
    static engine::Handle<engine::SceneObject> root;
    return FindOrMake(root, "ActorRoot");
}

engine::SceneObject* PoolRoots::SkillRoot() {
    static engine::Handle<engine::SceneObject> root;
    return FindOrMake(root, "SkillRoot");
}

engine::SceneObject* PoolRoots::ParticleRoot() {
    static engine::Handle<engine::SceneObject> root;
    return FindOrMake(root, "ParticleSystemRoot");
}
