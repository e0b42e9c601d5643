#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipSampler.h"
#include "engine/assets/Asset.h"
#include "engine/world/Component.h"

namespace engine {

// A state machine for an Animator (an asset): bool parameters, states with a length (or a clip
// as their motion), a speed and looping, and transitions from a state (or from any state, "*")
// taken when their conditions hold and, with an exit time, once the state's normalised time has
// reached it.
class AnimatorController : public Asset {
  public:
    struct State {
        std::string name;
        float length = 1;
        float speed = 1;
        bool loop = false;
        std::shared_ptr<AnimationClip> motion;
    };
    struct Condition {
        std::string parameter;
        bool value = true;
    };
    struct Transition {
        std::string from;  // "*": any state
        std::string to;
        std::vector<Condition> conditions;
        float exitTime = -1;  // none
    };

    explicit AnimatorController(std::string name) : Asset(AssetKind::AnimatorController, std::move(name)) {}

    std::map<std::string, bool> parameters;  // with their defaults
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;

    const State* FindState(const std::string& name) const;
};

template <>
struct AssetKindOf<AnimatorController> {
    static constexpr AssetKind value = AssetKind::AnimatorController;
};

// {"defaultState": "Idle", "parameters": [{"name": "run", "default": false}], "states": [{"name",
// "length", "speed", "loop", "motion": clip document}], "transitions": [{"from", "to",
// "conditions": [{"parameter", "value"}], "exitTime"}]}. Throws std::invalid_argument.
std::shared_ptr<AnimatorController> ParseController(const std::string& name, const nlohmann::json& doc);

// The current state of a layer as scripts read it.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // grows past 1 for a state that does not loop
    float length = 0;
    float speed = 1;
    bool IsName(const std::string& n) const { return n == name; }
};

// Plays a controller on its object: layer 0's current state advances on the scaled frame time
// times the speed in the time-driven phase, takes the first transition whose conditions hold, and
// samples its motion clip onto the object.
class Animator : public Component {
  public:
    const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
    // Starts at the default state, with the controller's parameter defaults.
    void SetController(std::shared_ptr<AnimatorController> controller);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Jumps to a state (none: nothing happens, logged).
    void Play(const std::string& state, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    float speed = 1;

    void Advance(float dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Enter(const AnimatorController::State* state, float normalizedTime);
    void SampleMotion();

    std::shared_ptr<AnimatorController> controller_;
    std::map<std::string, bool> values_;
    const AnimatorController::State* current_ = nullptr;
    double time_ = 0;  // seconds in the current state
    std::unique_ptr<ClipSampler> sampler_;
};

}  // namespace engine
