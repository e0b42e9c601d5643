#pragma once
// What the scenes library reaches in libraries above it (shell::Port slots, installed by the
// implementing library's Install...Services).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

// The actor presentation's controller on a doll's model, as the walkable scenes drive it: its
// animations by kind and its nodes by root kind. Without the actor presentation nothing plays, no
// animation has a length and no node is found.
class SceneActorPort {
  public:
    virtual ~SceneActorPort() = default;
    // With a cross-fade in seconds; none is the controller's default cross-fade.
    virtual void PlayAnim(engine::Component& /*actor*/, int32_t /*kind*/,
                          std::optional<float> /*crossFade*/) {}
    // One kind, or every animation when none.
    virtual void StopAnim(engine::Component& /*actor*/, std::optional<int32_t> /*kind*/) {}
    virtual bool IsPlayingAnim(engine::Component& /*actor*/, int32_t /*kind*/) { return false; }
    // False when the actor has no animation controller.
    virtual bool HasAnimCtrl(engine::Component& /*actor*/) { return false; }
    virtual float GetAnimLength(engine::Component& /*actor*/, int32_t /*kind*/) { return 0; }
    virtual void SetAnimSpeed(engine::Component& /*actor*/, int32_t /*kind*/, float /*speed*/) {}
    virtual engine::Transform* GetRoot(engine::Component& /*actor*/, int32_t /*rootKind*/) { return nullptr; }
};

// The battle engine's cut-scene timelines and pooled effects as the walkable scenes start them.
// Without the battle engine no timeline starts and no effect is made.
class SceneBattlePort {
  public:
    virtual ~SceneBattlePort() = default;
    // The timeline's controller (play mode 1, flag false, camera mode 0), or none.
    virtual engine::Component* PlayTimeLine(const std::string& /*name*/, engine::SceneObject* /*first*/,
                                            engine::SceneObject* /*second*/) {
        return nullptr;
    }
    // With a flag: the stop of a pausable timeline; without: the plain stop.
    virtual void StopTimeLine(engine::Component& /*timeline*/, std::optional<bool> /*flag*/) {}
    // The pool controller of an effect from the battle effect pool, placed at the position.
    virtual engine::Component* CreateEffectAtPos(const std::string& /*name*/,
                                                 const engine::Vector3& /*position*/) {
        return nullptr;
    }
};

// The sound manager as the walkable scenes play the sounds of their scene objects. Without it
// nothing plays.
class SceneSoundPort {
  public:
    virtual ~SceneSoundPort() = default;
    // The audio source that plays the sound at the position (positional up to the hearing
    // distance when that is above 0), or none.
    virtual engine::Component* PlaySound(int32_t /*kind*/, int32_t /*id*/,
                                         const engine::Vector3& /*position*/, float /*hearingDistance*/) {
        return nullptr;
    }
    virtual void StopSound(engine::Component& /*source*/) {}
};
