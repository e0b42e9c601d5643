// fuzz-libs: engine
// fuzz-options: -max_len=16384 -dict=fuzz/dicts/json.dict
// Curves, animation clips and animator controllers as a bundle's records of those kinds: the
// first byte picks the kind, the rest is the record's entry. What loads is then used as the
// client uses it: a curve evaluated over and beyond its keys, a clip sampled onto an object tree
// that holds every path and component it names and played by an Animation, a controller run by
// an Animator whose parameters flip from frame to frame.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetKinds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/fx/FxComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiLayerComponents.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace {

constexpr engine::AssetKind kKinds[] = {engine::AssetKind::Curve, engine::AssetKind::AnimationClip,
                                        engine::AssetKind::AnimatorController};

std::shared_ptr<engine::Asset> Load(engine::AssetKind kind, std::string_view entry) {
    const engine::AssetLoader* loader = engine::AssetKinds::Find(kind);
    if (!loader) std::abort();
    const std::string name = "fuzz";
    const nlohmann::json meta = nlohmann::json::object();
    std::optional<std::string> payload{std::string(entry)};
    engine::AssetSource source{name, meta, payload, [](size_t) { return std::shared_ptr<engine::Asset>(); }};
    std::string why;
    std::shared_ptr<engine::Asset> asset = loader->build(source, why);
    if (!asset && why.empty()) std::abort();  // a refusal says why
    return asset;
}

// Times inside, at and far beyond the keys, and the values no clock should give but a script may.
void Evaluate(const engine::AnimationCurve& curve) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float t : {0.0f, -1.0f, 1e30f, -1e30f, inf, -inf, std::numeric_limits<float>::quiet_NaN()})
        (void)curve.Evaluate(t);
    for (const engine::Keyframe& k : curve.Keys()) {
        (void)curve.Evaluate(k.time);
        (void)curve.Evaluate(std::nextafter(k.time, inf));
        (void)curve.Evaluate(k.time + curve.Length() * 2.5f);
    }
}

// An object with every child path and component the clip names, so that each curve binds.
engine::SceneObject& ModelFor(const engine::AnimationClip& clip) {
    engine::SceneObject& model = *engine::SceneObject::Create("Model");
    for (const engine::ClipCurve& c : clip.Curves()) {
        engine::Transform* at = &model.GetTransform();
        std::string_view rest = c.path;
        while (!rest.empty()) {
            const size_t cut = rest.find('/');
            const std::string part(rest.substr(0, cut));
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
            engine::Transform* child = at->FindChildPath(part);
            if (!child) {
                engine::SceneObject* made = engine::SceneObject::Create(part);
                made->GetTransform().SetParent(at, false);
                child = &made->GetTransform();
            }
            at = child;
        }
        if (c.property.channel == engine::ClipProperty::Channel::Component &&
            !at->Owner().Get(c.property.component))
            at->Owner().Add(c.property.component);
    }
    return model;
}

void UseClip(engine::Runtime& runtime, const std::shared_ptr<engine::AnimationClip>& clip) {
    for (const engine::ClipCurve& c : clip->Curves())
        Evaluate(c.curve);
    engine::SceneObject& model = ModelFor(*clip);
    const float length = clip->Length();
    for (float t : {0.0f, length * 0.5f, length, -1.0f, length * 3.0f + 0.25f})
        clip->SampleAnimation(model, t);
    auto* animation = model.Add<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClip(clip, "a");
    animation->AddClip(clip, "b");
    animation->Play("a");
    runtime.RunFrame(0.1f);
    animation->CrossFade("b", 0.05f);
    animation->CrossFadeQueued("a", 0.05f);
    for (int i = 0; i < 4; ++i)
        runtime.RunFrame(0.1f);
    runtime.DestroyNow(&model);
}

void UseController(engine::Runtime& runtime, const std::shared_ptr<engine::AnimatorController>& controller) {
    for (const auto& state : controller->states)
        if (state.motion)
            for (const engine::ClipCurve& c : state.motion->Curves())
                Evaluate(c.curve);
    engine::SceneObject& model = *engine::SceneObject::Create("Model");
    for (const auto& state : controller->states)
        if (state.motion) {
            engine::SceneObject& part = ModelFor(*state.motion);
            part.GetTransform().SetParent(&model.GetTransform(), false);
        }
    auto* animator = model.Add<engine::Animator>();
    animator->SetController(controller);
    bool flip = false;
    for (int i = 0; i < 6; ++i) {
        for (const auto& [name, value] : controller->parameters)
            animator->SetBool(name, value != flip);
        flip = !flip;
        runtime.RunFrame(0.25f);
        (void)animator->GetCurrentAnimatorStateInfo();
    }
    if (!controller->states.empty()) animator->Play(controller->states.back().name, 0.5f);
    runtime.RunFrame(0.25f);
    runtime.DestroyNow(&model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const bool ready = [] {
        auto& registry = engine::ComponentRegistry::Get();
        engine::RegisterRenderComponents(registry);
        engine::RegisterUiComponents(registry);
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterFxComponents(registry);
        engine::RegisterAudioComponents(registry);
        engine::RegisterAnimationComponents(registry);
        engine::RegisterAnimationAssetKinds();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const engine::AssetKind kind = kKinds[data[0] % std::size(kKinds)];
    std::shared_ptr<engine::Asset> asset = Load(kind, fuzz::Text(data + 1, size - 1));
    if (!asset) return 0;
    engine::Runtime runtime;
    if (auto* curve = dynamic_cast<engine::CurveAsset*>(asset.get())) Evaluate(curve->curve);
    if (auto clip = std::dynamic_pointer_cast<engine::AnimationClip>(asset)) UseClip(runtime, clip);
    if (auto controller = std::dynamic_pointer_cast<engine::AnimatorController>(asset))
        UseController(runtime, controller);
    return 0;
}
