#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace template_test {

// What the probes' hooks saw, in order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A component with plain and reference settings whose hooks record what they see.
class Probe : public engine::Component {
  public:
    int count = 0;
    std::string label;
    float speed = 1.0f;
    engine::Handle<engine::SceneObject> target;
    engine::Handle<Probe> buddy;
    int runtimeHits = 0;  // not a setting: copies start from zero

    void OnCreate() override {
        Journal().push_back("create " + GetName() + " " + label +
                            " target=" + (target ? target->GetName() : "none") +
                            " buddy=" + (buddy ? buddy->label : "none"));
    }
    void OnEnable() override { Journal().push_back("enable " + GetName()); }
};

// Runs before ordinary components.
class EarlyProbe : public Probe {};

// Holds a reference to a transform.
class Anchor : public engine::Component {
  public:
    engine::Handle<engine::Transform> anchor;
};

// Destroys its victim from its create hook, before later components of the batch have run.
class Killer : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> victim;
    void OnCreate() override;
};

// Never registered: a live copy cannot make one.
class Unregistered : public engine::Component {};

inline void RegisterTypes() {
    static bool done = [] {
        auto& r = engine::ComponentRegistry::Get();
        r.Register<Probe>("Test.Probe")
            .Field("count", &Probe::count)
            .Field("label", &Probe::label)
            .Field("speed", &Probe::speed)
            .Ref("target", &Probe::target)
            .Ref("buddy", &Probe::buddy);
        r.Register<EarlyProbe>("Test.EarlyProbe").Base("Test.Probe").Order(-10);
        r.Register<Killer>("Test.Killer").Order(-20).Ref("victim", &Killer::victim);
        r.Register<Anchor>("Test.Anchor").Ref("anchor", &Anchor::anchor);
        return true;
    }();
    (void)done;
}

inline void Killer::OnCreate() {
    engine::Runtime::Current().DestroyNow(victim.Get());
}

}  // namespace template_test
