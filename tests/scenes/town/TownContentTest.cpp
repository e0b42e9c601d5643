// The town's camera sequences and the hologram as content makes them: a bundle packed with the real
// packer and opened as the client opens it, a template naming the camera move's controllers and the
// hologram material by asset reference. Nothing is set in code.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/town/GameTownSceneControl.h"
#include "scenes/town/GameTownShaderControl.h"
#include "scenes/town/TownFixture.h"
#include "support/PackedContent.h"

using nlohmann::json;

namespace {

json Object(const std::string& name, json components = json::array(), json children = json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// A camera move: from "Idle", "IsPlay" starts it; the states after `start` follow each other at
// their ends, each half a second long.
json CameraMove(const std::vector<std::string>& states) {
    json list = {{{"name", "Idle"}, {"loop", true}}};
    json transitions = {{{"from", "Idle"},
                         {"to", states.front()},
                         {"conditions", {{{"parameter", "IsPlay"}, {"value", true}}}}}};
    for (size_t i = 0; i < states.size(); ++i) {
        list.push_back({{"name", states[i]}, {"length", 0.5}});
        if (i + 1 < states.size())
            transitions.push_back({{"from", states[i]}, {"to", states[i + 1]}, {"exitTime", 1}});
    }
    return {{"defaultState", "Idle"},
            {"parameters", {{{"name", "IsPlay"}, {"default", false}}}},
            {"states", list},
            {"transitions", transitions}};
}

class TownContentTest : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        UseCameraModule();
        // The scene's own controller flies in and ends in "Camera_02"; the one the town hands the
        // animator for the walk out of the door ends in "Camera_03".
        content.Write("town.vbdl/FirstEnter.controller.json", CameraMove({"Camera_01", "Camera_02"}));
        content.Write("town.vbdl/LeaveHome.controller.json", CameraMove({"Camera_03"}));
        content.Write("town.vbdl/Skin.mat.json", json{{"shader", "Unlit/Texture"}});
        content.Write("town.vbdl/Hologram.mat.json", json{{"shader", "Effects/Hologram"}});
        json doc = Object(
            "Town",
            {{{"type", "HeadLookCameraConfigObj"}},
             {{"type", "HeadLookCamera"}},
             {{"type", "GameTownShaderControl"},
              {"fields", {{"hologramMat", PackedContent::Ref("town.vbdl", "Hologram")}}}},
             {{"type", "GameTownSceneControl"},
              {"fields",
               {{"m_SceneObjsRoot", {{"$ref", 2}}},
                {"m_OwnHeroRoot", {{"$ref", 3}}},
                {"m_OtherHeroRoot", {{"$ref", 3}}},
                {"m_CameraMoveAnimator", {{"$ref", 4}}},
                {"m_RuntimeAnimatorController", PackedContent::Ref("town.vbdl", "LeaveHome")},
                {"hologramMat", PackedContent::Ref("town.vbdl", "Hologram")}}}}},
            {Object("SceneObjs"), Object("Heroes"),
             Object("CameraMove",
                    {{{"type", "Animator"},
                      {"id", 4},
                      {"fields", {{"controller", PackedContent::Ref("town.vbdl", "FirstEnter")}}}}}),
             Object("Hero", json::array(),
                    {Object("Body",
                            {{{"type", "MeshFilter"}, {"fields", {{"mesh", "Quad"}}}},
                             {{"type", "MeshRenderer"},
                              {"fields", {{"materials", {PackedContent::Ref("town.vbdl", "Skin")}}}}}})})});
        doc["children"][0]["id"] = 2;
        doc["children"][1]["id"] = 3;
        content.Write("town.vbdl/Town.template.json", json{{"format", 1}, {"root", doc}});
        ASSERT_EQ(content.Pack(), "");
        bundle = content.Open("town.vbdl");
        ASSERT_TRUE(bundle);
        MakeTown();
    }
    // A town made from the template (the one made before goes).
    void MakeTown() {
        if (made) runtime.DestroyNow(made);
        auto asset = bundle->LoadAsset("Town", engine::AssetKind::Template);
        ASSERT_TRUE(asset);
        made = engine::Instantiate(*asset);
        ASSERT_TRUE(made);
        town = made->Get<GameTownSceneControl>();
        ASSERT_TRUE(town);
    }

    PackedContent content;
    engine::AssetBundle* bundle = nullptr;
    engine::SceneObject* made = nullptr;
    GameTownSceneControl* town = nullptr;
};

}  // namespace

// Each way into the town that plays the camera move reaches its end state and calls back once,
// one state length after it; the door's timings hold as well.
TEST_F(TownContentTest, TheEnterTownSequencesPlayToTheirCallbacks) {
    using Enter = void (*)(GameTownSceneControl&, std::function<void()>);
    const std::vector<std::pair<const char*, Enter>> cases = {
        {"leave home",
         [](GameTownSceneControl& t, std::function<void()> f) { t.EnterTownWithLeaveHomeAni(std::move(f)); }},
        {"first enter", [](GameTownSceneControl& t, std::function<void()> f) {
             t.EnterTownWithFirstEnterTownAni(std::move(f));
         }}};
    for (const auto& [label, enter] : cases) {
        SCOPED_TRACE(label);
        MakeTown();
        int done = 0;
        enter(*town, [&] { ++done; });
        EXPECT_FALSE(town->CanClick);
        runtime.Frames(500, 0.02f);  // 10 s
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(town->CanClick) << "the door opened";
    }
}

// The hologram the scene names is appended to the body renderers, by the town's lender and by the
// town itself, and taken off again by the lender, one entry per call.
TEST_F(TownContentTest, TheHologramFromContentIsLentAndTakenBack) {
    engine::SceneObject* hero = &made->GetTransform().FindChildPath("Hero")->Owner();
    engine::Renderer* body =
        made->GetTransform().FindChildPath("Hero/Body")->Owner().Get<engine::MeshRenderer>();
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& m : body->SharedMaterials())
            out.push_back(m ? m->GetName() : "(none)");
        return out;
    };
    GameTownShaderControl* lender = made->Get<GameTownShaderControl>();
    ASSERT_TRUE(lender);
    lender->AddHologramMaterial(hero);
    lender->AddHologramMaterial(hero);
    EXPECT_EQ(names(), (std::vector<std::string>{"Skin", "Hologram", "Hologram"}));
    lender->RemoveHologramMaterial(hero);
    EXPECT_EQ(names(), (std::vector<std::string>{"Skin", "Hologram"}));
    town->AddHologramMaterial(hero);
    EXPECT_EQ(names(), (std::vector<std::string>{"Skin", "Hologram", "Hologram"}));
    for (int i = 0; i < 3; ++i)
        lender->RemoveHologramMaterial(hero);
    EXPECT_EQ(names(), (std::vector<std::string>{"Skin"}));
}
