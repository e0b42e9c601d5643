/*
 * Drives the enabled Animation and Animator components once per frame and teaches the engine to
 * read and write their data. Components add and remove themselves through Current and Find, and
 * the hook set up by Install calls Advance with the frame's scaled time. The two registration
 * functions cover the data side: one maps the components' fields to JSON and back, the other
 * builds curve, clip and controller assets from JSON documents. Inline clips and clip assets go
 * through the same ParseClip, so both accept one document form.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Model.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetReference.h"
#include "engine/world/Clock.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/RuntimeService.h"

namespace engine {

AnimSystem::AnimSystem(Runtime&) {}

void AnimSystem::Install(Runtime& runtime, const std::shared_ptr<AnimSystem>& self) {
    // The hook captures the shared pointer, so the system lives at least as long as the hook does.
    // Clock::Delta is read inside the lambda, at each call, and not once at installation.
    runtime.AddPhaseHook(
        FramePhase::TimeDriven, [self] { self->Advance(Clock::Delta()); }, kPhaseOrder);
}

AnimSystem& AnimSystem::Current() {
    return RuntimeService<AnimSystem>::Current();
}
AnimSystem* AnimSystem::Find() {
    // A pointer, where Current gives a reference: Animation::OnDisable tests it for null before
    // removing itself.
    return RuntimeService<AnimSystem>::Find();
}

void AnimSystem::Add(Animation& animation) {
    animations_.Add(animation);
}
void AnimSystem::Remove(Animation& animation) {
    animations_.Remove(animation);
}
void AnimSystem::Add(Animator& animator) {
    animators_.Add(animator);
}
void AnimSystem::Remove(Animator& animator) {
    animators_.Remove(animator);
}

// Animations advance before animators in the same frame; both get the same dt.
void AnimSystem::Advance(float dt) {
    // An animated property's setter may enable another animator: it advances from the next frame.
    animations_.ForEach("animation", [dt](Animation& a) { a.Advance(dt); });
    animators_.ForEach("animator", [dt](Animator& a) { a.Advance(dt); });
}

void RegisterAnimationComponents(ComponentRegistry& registry) {
    using fields::Member;
    ComponentField clips;
    clips.name = "clips";
    // Clips are added to the component as they are read, and the refusal is thrown only after the
    // loop. A caller that catches it is therefore left with a component that already holds the
    // good clips.
    clips.read = [](Component& c, const nlohmann::json& j) {
        if (!j.is_array()) throw std::invalid_argument("\"clips\" must be a list of clips");
        // A clip that does not read is left out and the others are kept, so one bad clip costs its
        // model that clip only; the clips left out are named in the refusal that follows (a
        // template's reading logs it, the packer's check fails on it).
        auto& animation = static_cast<Animation&>(c);
        std::string leftOut;
        size_t kept = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            const nlohmann::json& clip = j[i];
            // Until a clip's own name is known it is reported by its place in the list, counted
            // from one: the second entry is "#2".
            std::string name = "#" + std::to_string(i + 1);
            // A clip named by reference plays under its asset's name (a model's clip: its part's),
            // or under the name given beside it ({"name": N, "clip": reference}), so that a model's
            // "walk" can be the name a controller plays.
            const bool renamed = clip.is_object() && clip.contains("clip");
            // A renaming entry must have exactly the two keys and a non-empty name. {"name":
            // "walk", "clip": reference} passes; a third key, or "name": "", puts the entry among
            // those left out.
            if (renamed && (clip.size() != 2 || !clip.contains("name") || !clip["name"].is_string() ||
                            clip["name"].get_ref<const std::string&>().empty())) {
                leftOut += (leftOut.empty() ? "clip " : ", clip ") + name +
                           " (a renamed clip is {\"name\": N, \"clip\": reference})";
                continue;
            }
            if (IsAssetReference(clip) || renamed) {
                const nlohmann::json& value = renamed ? clip["clip"] : clip;
                std::string as;
                if (renamed) {
                    as = clip["name"].get<std::string>();
                } else {
                    // A reference to a part, such as a clip inside a model, plays under the part's
                    // name; without a part the asset's name is used. The write function below
                    // applies the same rule, and the two must stay alike for names to survive a
                    // save.
                    const AssetReference ref = ParseAssetReference(value);
                    as = ref.part.empty() ? ref.name : ref.part;
                }
                if (auto named = AssetReferences::Resolve<AnimationClip>(value)) animation.AddClip(named, as);
                ++kept;
                continue;
            }
            try {
                if (!clip.is_object() || !clip.contains("name") || !clip["name"].is_string())
                    throw std::invalid_argument("it has no \"name\"");
                // Set before ParseClip runs, so that an error in the curves is reported under the
                // clip's name and not its place in the list.
                name = "\"" + clip["name"].get<std::string>() + "\"";
                animation.AddClip(ParseClip(clip["name"].get<std::string>(), clip),
                                  clip["name"].get<std::string>());
                ++kept;
            } catch (const std::exception& e) {
                // Messages add up in one string. With a nameless second clip and a "run" lacking
                // curves, out of three, the refusal reads: clip #2 (it has no "name"), clip "run"
                // (a clip needs a "curves" list) left out; the 1 other clips are kept.
                leftOut += (leftOut.empty() ? "clip " : ", clip ") + name + " (" + e.what() + ")";
            }
        }
        if (!leftOut.empty())
            throw std::invalid_argument(leftOut + " left out; the " + std::to_string(kept) +
                                        " other clips are kept");
    };
    clips.write = [](const Component& c) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& s : static_cast<const Animation&>(c).States()) {
            // Queued copies exist only while they wait or play, so they are not saved. The literal
            // must match kQueuedSuffix in Animation.cpp, or the copies would be written out as
            // clips of their own.
            if (!s->clip || s->name.ends_with(" - Queued Clone")) continue;
            // A copy of a live object shares the clips, under their names.
            if (AssetCopyScope::Innermost()) {
                out.push_back({{"name", s->name}, {"clip", AssetReferences::Write(s->clip)}});
                continue;
            }
            // A clip that has a reference is written as the bare reference when reading it back
            // would give the same state name, and with the name beside it otherwise. A clip
            // without one is written out in full.
            if (nlohmann::json ref = AssetReferences::ReferenceOf(s->clip.get()); !ref.is_null()) {
                const AssetReference named = ParseAssetReference(ref);
                if (s->name == (named.part.empty() ? named.name : named.part))
                    out.push_back(std::move(ref));
                else
                    out.push_back({{"name", s->name}, {"clip", std::move(ref)}});
                continue;
            }
            nlohmann::json clip = ClipToJson(*s->clip);
            // ClipToJson leaves the name out, while the reader refuses an inline clip without one.
            // The state's name is used, since it may differ from the clip's.
            clip["name"] = s->name;
            out.push_back(std::move(clip));
        }
        return out;
    };
    registry.Register<Animation>("Animation")
        .Field(std::move(clips))
        .Field(Member("playAutomatically", &Animation::playAutomatically))
        .Field(Member("defaultClip", &Animation::defaultClip));

    ComponentField controller;
    controller.name = "controller";
    // A reference is resolved to an asset, and anything else is parsed as an inline controller
    // document, where a parse error leaves the controller unchanged because SetController is not
    // reached.
    controller.read = [](Component& c, const nlohmann::json& j) {
        if (IsAssetReference(j)) {
            static_cast<Animator&>(c).SetController(AssetReferences::Resolve<AnimatorController>(j));
            return;
        }
        static_cast<Animator&>(c).SetController(ParseController("controller", j));
    };
    // A controller named by reference is written back as that reference, an inline one as none; a
    // copy of a live object shares either.
    controller.write = [](const Component& c) {
        return AssetReferences::Write(static_cast<const Animator&>(c).Controller());
    };
    registry.Register<Animator>("Animator")
        .Field(std::move(controller))
        .Field(Member("speed", &Animator::speed));
}

void RegisterAnimationAssetKinds() {
    // Gives the asset's parsed JSON, or nothing with the reason in why. The build functions below
    // hand that reason on.
    auto document = [](const AssetSource& source, std::string& why) -> std::optional<nlohmann::json> {
        if (!source.payload) {
            why = "it has no entry";
            return std::nullopt;
        }
        // With exceptions turned off, the parser marks bad input as discarded instead of throwing,
        // hence the test that follows.
        nlohmann::json doc = nlohmann::json::parse(*source.payload, nullptr, false);
        if (doc.is_discarded()) {
            why = "its JSON does not parse";
            return std::nullopt;
        }
        return doc;
    };
    // Registers a loader for one asset kind. The parser is a plain function pointer, so the
    // lambdas passed in below must capture nothing.
    auto kind = [document](AssetKind k,
                           std::shared_ptr<Asset> (*parse)(const std::string&, const nlohmann::json&)) {
        AssetLoader loader;
        loader.build = [document, parse](const AssetSource& source,
                                         std::string& why) -> std::shared_ptr<Asset> {
            auto doc = document(source, why);
            if (!doc) return nullptr;
            try {
                // The parsers refuse a document by throwing; the catch turns that into a null
                // asset and a reason, the same outcome as a document that is absent or does not
                // parse.
                return parse(source.name, *doc);
            } catch (const std::exception& e) {
                why = e.what();
                return nullptr;
            }
        };
        AssetKinds::Register(k, std::move(loader));
    };
    kind(AssetKind::Curve, [](const std::string& name, const nlohmann::json& doc) -> std::shared_ptr<Asset> {
        return std::make_shared<CurveAsset>(name, ParseCurve(doc));
    });
    kind(AssetKind::AnimationClip,
         [](const std::string& name, const nlohmann::json& doc) -> std::shared_ptr<Asset> {
             return ParseClip(name, doc);
         });
    kind(AssetKind::AnimatorController,
         [](const std::string& name, const nlohmann::json& doc) -> std::shared_ptr<Asset> {
             return ParseController(name, doc);
         });
    // Fields holding clips and controllers take references to assets of these kinds.
    AssetReferences::Provide<AnimationClip>(AssetKind::AnimationClip);
    AssetReferences::Provide<AnimatorController>(AssetKind::AnimatorController);
    RegisterModelKind();
}

}  // namespace engine
