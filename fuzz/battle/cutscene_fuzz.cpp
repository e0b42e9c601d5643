// fuzz-libs: boot
// fuzz-options: -max_len=32768 -timeout=30 -entropic=0 -dict=fuzz/dicts/json.dict
// A cut-scene from outside bytes, played as a battle plays one: the input is the cut-scene's
// template (its timeline and commands), then, after a 0x1E byte, how it is played (the bytes of
// the play mode, the hidden flag, the camera mode, whether it has an owner and a target, and the
// frames at which the battle pauses, resumes, hides or shows it, or stops its loop). It is
// spawned from its pool by the battle engine between two actors of a model with clips, with an
// effect template at hand, and run for at most 240 rendered frames; then every timeline stops.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzClient.h"
#include "FuzzInput.h"
#include "battle/core/ZarvoBattleEngine.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/io/JsonText.h"
#include "engine/world/Runtime.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/PoolCtrl.h"
#include "resources/pools/PoolModule.h"
#include "resources/pools/PoolRootType.h"
#include "resources/pools/PooledActorCtrl.h"

namespace {

constexpr int kMaxFrames = 240;

// A clip of a second that moves its object along x, as every clip of the model.
nlohmann::json Clip(const std::string& name) {
    return {{"name", name},
            {"length", 1},
            {"curves", nlohmann::json::array(
                           {{{"property", "localPosition.x"},
                             {"curve", {{"keys", nlohmann::json::array({{0, 0, 0, 0}, {1, 1, 0, 0}})}}}}})}};
}

nlohmann::json Renderer() {
    return nlohmann::json::array({{{"type", "MeshRenderer"}}});
}

// An actor model: clips of the kinds the commands play, the nodes effects attach to, a renderer.
std::shared_ptr<engine::JsonAsset> Model() {
    nlohmann::json clips = nlohmann::json::array();
    for (const char* kind : {"Idle_01", "Run_01", "Hurt_01", "Death_01", "Attack_01", "Skill_01", "Show_01"})
        clips.push_back(Clip(std::string("Ani_M001_") + kind));
    nlohmann::json root = {
        {"name", "M001"},
        {"components",
         nlohmann::json::array(
             {{{"type", "Animation"}, {"fields", {{"clips", clips}, {"playAutomatically", false}}}}})},
        {"children",
         nlohmann::json::array(
             {{{"name", "Body"}, {"components", Renderer()}},
              {{"name", "Root"}, {"children", nlohmann::json::array({{{"name", "Bip01 Spine1"}}})}},
              {{"name", "Eye_01"}, {"components", Renderer()}},
              {{"name", "Eye_02"}, {"components", Renderer()}},
              {{"name", "Mouth_01"}, {"components", Renderer()}}})}};
    for (const char* node :
         {"Shadow", "SAlarm", "Socket_Cast", "Socket_Head", "Socket_001", "Name_01", "RootBuff", "Collider"})
        root["children"].push_back({{"name", node}});
    return std::make_shared<engine::JsonAsset>(engine::AssetKind::Template, "M001",
                                               nlohmann::json{{"format", 1}, {"root", root}});
}

std::shared_ptr<engine::JsonAsset> Effect(const std::string& name) {
    nlohmann::json root = {{"name", name}, {"children", nlohmann::json::array({{{"name", "spark"}}})}};
    return std::make_shared<engine::JsonAsset>(engine::AssetKind::Template, name,
                                               nlohmann::json{{"format", 1}, {"root", root}});
}

// The battle's camera rig: the main camera under its parent, with the darkening plane before it.
void CameraRig() {
    nlohmann::json plane = {
        {"name", "BlackCamera"},
        {"children",
         nlohmann::json::array(
             {{{"name", "Screen_Black"},
               {"children", nlohmann::json::array({{{"name", "Plane001"}, {"components", Renderer()}}})}}})}};
    nlohmann::json camera = {{"name", "Main Camera"},
                             {"tag", "MainCamera"},
                             {"components", nlohmann::json::array({{{"type", "Camera"}}})},
                             {"children", nlohmann::json::array({plane})}};
    nlohmann::json doc = {
        {"format", 1},
        {"roots",
         nlohmann::json::array({{{"name", "BattleCamera"}, {"children", nlohmann::json::array({camera})}}})}};
    std::vector<engine::TemplateNode> roots;
    if (!engine::ParseSceneRoots(doc, roots, nullptr)) std::abort();
    engine::InstantiateRoots(roots, engine::Runtime::Current().ActiveScene(), "rig");
}

engine::SceneObject* Actor(float x) {
    PoolModule::Find()->GetOrCreatePool("M001", nullptr, 1, false, PoolRoots::ActorRoot(), nullptr);
    PooledActorCtrl* actor =
        ClientFramework::ResourceManager::LoadPrefabSyncAndCreateActorCtrl(1, 1, x, 0, 0, 0, 1, "M001");
    return actor ? &actor->Owner() : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Text(data, size), 2);
    nlohmann::json doc = engine::ParseJsonText(parts[0]);
    if (doc.is_discarded()) return 0;
    const std::string& play = parts[1];
    auto option = [&](size_t i) { return i < play.size() ? static_cast<uint8_t>(play[i]) : uint8_t{0}; };

    fuzz::Client client;
    client.bundles->templates["Skill_Fuzz"] =
        std::make_shared<engine::JsonAsset>(engine::AssetKind::Template, "Skill_Fuzz", doc);
    client.bundles->templates["M001"] = Model();
    for (const char* fx : {"Fx_Hit_01", "Fx_Track_01", "UI_Fx_01"})
        client.bundles->templates[fx] = Effect(fx);

    CameraRig();
    client.runtime.Frame(fuzz::Client::Tick());
    const uint8_t who = option(3);
    engine::SceneObject* owner = who & 1 ? nullptr : Actor(0);
    engine::SceneObject* target = who & 2 ? nullptr : Actor(4);
    GameBase::PoolCtrl* played = ZarvoBattleEngine::PlayTimeLine(
        "Skill_Fuzz", owner, target, static_cast<PlayTimeLineMode>(option(0) % 2), option(1) & 1,
        static_cast<CameraAnimMode>(option(2) % 3));
    engine::Handle<ZarvoCmtTimeLineCtrl> timeline(played ? played->Owner().Get<ZarvoCmtTimeLineCtrl>()
                                                         : nullptr);

    // From the fifth byte on, pairs of (frame, action).
    for (int frame = 0; frame < kMaxFrames && timeline && timeline->IsPlaying(); ++frame) {
        for (size_t i = 4; i + 1 < play.size(); i += 2) {
            if (option(i) != frame) continue;
            switch (option(i + 1) % 6) {
                case 0:
                    ZarvoBattleEngine::Pause(true);
                    break;
                case 1:
                    ZarvoBattleEngine::Pause(false);
                    break;
                case 2:
                    timeline->Show(false);
                    break;
                case 3:
                    timeline->Show(true);
                    break;
                case 4:
                    timeline->StopLoop();
                    break;
                default:
                    timeline->Stop(option(i + 1) & 8);
                    break;
            }
            if (!timeline) break;
        }
        client.runtime.Frame(fuzz::Client::Tick());
    }
    ZarvoBattleEngine::Pause(false);
    ZarvoBattleEngine::StopAllTimeLine();
    client.runtime.Frames(2, fuzz::Client::Tick());
    ZarvoBattleEngine::Clear();
    return 0;
}
