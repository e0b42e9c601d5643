#pragma once
#include <cstdint>

namespace engine {
class SceneObject;
}

// The scene root under which a pool keeps its copies.
enum class PoolRootType : int32_t { ACTOR = 0, SKILL = 1, OTHER = 2 };

// The battle's two roots, "ActorRoot" and "SkillRoot": found by name at first use, or made and
// kept across scene changes, and remembered. The battle engine hands these out too.
class PoolRoots {
  public:
    static engine::SceneObject* ActorRoot();
    static engine::SceneObject* SkillRoot();
    // The battle's particle container "ParticleSystemRoot", kept the same way.
    static engine::SceneObject* ParticleRoot();
};
