/*
 * Turns a JSON document into a checked state machine and runs it on an object. ParseController
 * reads parameters and states before transitions, because transitions are checked against both.
 * Animators may share a controller, but each keeps its own parameter values, current state and
 * time. Advance moves the time, takes at most one transition and then samples the motion, so a
 * newly entered state shows in the same call. The current state is a pointer into the controller's
 * list of states, so that list must not change while an Animator plays it.
 */
#include "engine/anim/Animator.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/anim/AnimSystem.h"
#include "engine/base/Log.h"

namespace engine {

const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// Throws at the first broken rule, so the caller gets a whole controller or none. Keys it does not
// look for are ignored.
std::shared_ptr<AnimatorController> ParseController(const std::string& name, const nlohmann::json& doc) {
    using std::invalid_argument;
    if (!doc.is_object() || !doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
        throw invalid_argument("a controller needs a \"states\" list");
    auto controller = std::make_shared<AnimatorController>(name);
    if (doc.contains("parameters")) {
        if (!doc["parameters"].is_array()) throw invalid_argument("\"parameters\" must be a list");
        for (const auto& p : doc["parameters"]) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
                throw invalid_argument("every parameter needs a \"name\"");
            bool value = false;
            if (p.contains("default")) {
                if (!p["default"].is_boolean())
                    throw invalid_argument("a parameter's \"default\" is true or false");
                value = p["default"].get<bool>();
            }
            // A parameter listed twice keeps the later default, whereas a repeated state name is
            // an error.
            controller->parameters[p["name"].get<std::string>()] = value;
        }
    }
    std::set<std::string> names;
    for (const auto& s : doc["states"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            throw invalid_argument("every state needs a \"name\"");
        AnimatorController::State state;
        state.name = s["name"].get<std::string>();
        if (!names.insert(state.name).second) throw invalid_argument("two states are named " + state.name);
        if (s.contains("motion")) {
            state.motion = ParseClip(state.name, s["motion"]);
            state.length = state.motion->Length();
        }
        // Read after the motion so that an explicit length wins: a 2 second clip with a "length"
        // of 3 makes a 3 second state. With neither, the state lasts 1 second.
        if (s.contains("length")) {
            if (!s["length"].is_number() || s["length"].get<float>() < 0)
                throw invalid_argument("a state's \"length\" must be a number of seconds");
            state.length = s["length"].get<float>();
        }
        if (s.contains("speed")) {
            if (!s["speed"].is_number()) throw invalid_argument("a state's \"speed\" must be a number");
            state.speed = s["speed"].get<float>();
        }
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean()) throw invalid_argument("a state's \"loop\" is true or false");
            state.loop = s["loop"].get<bool>();
        }
        controller->states.push_back(std::move(state));
    }
    // The first state listed is the default unless the document names another.
    controller->defaultState = controller->states.front().name;
    if (doc.contains("defaultState")) {
        if (!doc["defaultState"].is_string() || !names.count(doc["defaultState"].get<std::string>()))
            throw invalid_argument("\"defaultState\" must name a state");
        controller->defaultState = doc["defaultState"].get<std::string>();
    }
    if (doc.contains("transitions")) {
        if (!doc["transitions"].is_array()) throw invalid_argument("\"transitions\" must be a list");
        for (const auto& t : doc["transitions"]) {
            if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") ||
                !t["to"].is_string())
                throw invalid_argument("every transition needs \"from\" and \"to\"");
            AnimatorController::Transition transition;
            transition.from = t["from"].get<std::string>();
            transition.to = t["to"].get<std::string>();
            // The wildcard is accepted only as a source. A destination has to be a listed state,
            // so the lookup in Advance succeeds for a parsed controller.
            if ((transition.from != "*" && !names.count(transition.from)) || !names.count(transition.to))
                throw invalid_argument("a transition names a state that does not exist");
            if (t.contains("conditions")) {
                if (!t["conditions"].is_array()) throw invalid_argument("\"conditions\" must be a list");
                for (const auto& c : t["conditions"]) {
                    if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string() ||
                        !controller->parameters.count(c["parameter"].get<std::string>()))
                        throw invalid_argument("a condition must name a parameter");
                    AnimatorController::Condition condition{c["parameter"].get<std::string>(), true};
                    if (c.contains("value")) {
                        if (!c["value"].is_boolean())
                            throw invalid_argument("a condition's \"value\" is true or false");
                        condition.value = c["value"].get<bool>();
                    }
                    transition.conditions.push_back(std::move(condition));
                }
            }
            if (t.contains("exitTime")) {
                if (!t["exitTime"].is_number()) throw invalid_argument("\"exitTime\" must be a number");
                transition.exitTime = t["exitTime"].get<float>();
            }
            controller->transitions.push_back(std::move(transition));
        }
    }
    return controller;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // A copy, so that SetBool changes this Animator alone and leaves the controller's defaults as
    // they were.
    values_ = controller_ ? controller_->parameters : std::map<std::string, bool>{};
    // Drops the bindings made for the old controller's clips; SampleMotion makes a new sampler
    // when one is needed.
    sampler_.reset();
    Enter(controller_ ? controller_->FindState(controller_->defaultState) : nullptr, 0);
}

void Animator::SetBool(const std::string& name, bool value) {
    auto it = values_.find(name);
    if (it == values_.end()) {
        Log::Warning("[Animator]parameter '" + name + "' does not exist");
        return;
    }
    it->second = value;
}

// An unknown name reads as false without a warning, unlike SetBool, which logs it.
bool Animator::GetBool(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorController::State* s = controller_ ? controller_->FindState(state) : nullptr;
    if (!s) {
        Log::Warning("[Animator]state '" + state + "' could not be found");
        return;
    }
    Enter(s, normalizedTime);
}

// Turns the fraction into seconds: 0.25 of a 4 second state starts at 1 second. Nothing is sampled
// here, so the new pose appears with the next SampleMotion. A null state stops the Animator, as
// Advance then returns at once.
void Animator::Enter(const AnimatorController::State* state, float normalizedTime) {
    current_ = state;
    time_ = state ? static_cast<double>(normalizedTime) * state->length : 0;
}

// The layer number is ignored. With no current state the result has an empty name and zero times.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!current_) return info;
    info.name = current_->name;
    info.length = current_->length;
    info.speed = current_->speed;
    // The time is not wrapped, so a looping state goes past 1 too: 5 seconds into a 2 second state
    // gives 2.5. A state of length 0 reports 0, although Advance treats it as finished.
    info.normalizedTime = current_->length > 0 ? static_cast<float>(time_ / current_->length) : 0;
    return info;
}

void Animator::Advance(float dt) {
    if (!current_) return;
    time_ += static_cast<double>(dt) * speed * current_->speed;
    // A state of length 0 counts as complete, so an exit time of up to 1 is met on its first
    // Advance.
    const float normalized = current_->length > 0 ? static_cast<float>(time_ / current_->length) : 1;
    // List order is priority, since the first match ends the search. The new state starts at 0 and
    // time beyond the exit is dropped: a 2 second state with exit time 1 that reaches 2.05 does
    // not pass on the 0.05.
    for (const auto& t : controller_->transitions) {
        if (t.from != "*" && t.from != current_->name) continue;
        // Without this, a wildcard transition whose condition stays true would restart its own
        // destination on every call.
        if (t.from == "*" && t.to == current_->name) continue;
        if (t.exitTime >= 0 && normalized < t.exitTime) continue;
        // Stays true for an empty condition list, so such a transition depends on its exit time
        // alone, or is taken at once if it has none.
        bool hold = true;
        for (const auto& c : t.conditions)
            hold = hold && GetBool(c.parameter) == c.value;
        if (!hold) continue;
        Enter(controller_->FindState(t.to), 0);
        break;
    }
    SampleMotion();
}

void Animator::SampleMotion() {
    if (!current_ || !current_->motion) return;
    if (!sampler_) sampler_ = std::make_unique<ClipSampler>(Owner());
    sampler_->Begin();
    // The full weight of 1 makes the clip's values replace the current ones instead of mixing with
    // them.
    sampler_->Add(
        *current_->motion,
        WrapTime(time_, current_->length, current_->loop ? AnimationWrapMode::Loop : AnimationWrapMode::Once),
        1);
    sampler_->End();
}

void Animator::OnEnable() {
    AnimSystem::Current().Add(*this);
}

void Animator::OnDisable() {
    if (AnimSystem* system = AnimSystem::Find()) system->Remove(*this);
}

}  // namespace engine
