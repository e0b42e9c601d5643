// The demo's actor templates name a model's parts by reference: the skinned renderer's mesh and
// its bones (the template's own joint objects), the model's clips under the names an actor plays.
// Built from the content's own files, so a template that drifts from its model fails here.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Model.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/DemoModels.h"
#include "support/TestRuntime.h"

using namespace engine;
using nlohmann::json;

namespace {

class ModelTemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterAnimationComponents(ComponentRegistry::Get());
        RegisterRenderComponents(ComponentRegistry::Get());
        RegisterAnimationAssetKinds();
        models = testing_support::OpenDemoModels();
        ASSERT_TRUE(models);
    }
    void TearDown() override { Application::Get().Reset(); }

    SceneObject* Actor(const std::string& name) {
        auto t = Template::FromJson(
            name, json::parse(testing_support::DemoContentFile("actors.vbdl/" + name + ".template.json")));
        return t ? Instantiate(*t) : nullptr;
    }

    testing_support::TestRuntime rt;
    LogCapture log;
    AssetBundle* models = nullptr;
};

}  // namespace

// Each actor (and a copy of it, which writes its fields back and reads them again) draws the
// model's mesh with the model's joints as its bones in the skin's order and the mesh's bounds;
// its clips are the model's under the actor's names; playing one moves a joint and so the skin.
TEST_F(ModelTemplateTest, ActorTemplatesDrawAndPlayTheirModels) {
    struct Case {
        const char* actor;
        const char* model;
        const char* top;
        std::vector<std::pair<std::string, std::string>> clips;  // the actor's name, the model's clip
        const char* moving;                                      // a clip that turns a limb
        const char* limb;
        const char* body;  // the child that draws the skinned mesh
    };
    const Case cases[] = {
        {"M001",
         "hero",
         "Hero",
         {{"Ani_M001_Idle_01", "idle"}, {"Ani_M001_Run_01", "walk"}, {"Ani_M001_Atk_01", "attack"}},
         "Ani_M001_Run_01",
         "hips/leg_L",
         "Hero_Body"},
        {"M002",
         "enemy",
         "Enemy",
         {{"Ani_M002_Idle_01", "idle"}, {"Ani_M002_Atk_01", "attack"}, {"Ani_M002_Hurt_01", "hit"}},
         "Ani_M002_Atk_01",
         "body/arm_L",
         "Enemy_Mesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actor);
        auto model = models->LoadAsset<Model>(c.model);
        ASSERT_TRUE(model);
        SceneObject* made = Actor(c.actor);
        ASSERT_TRUE(made);
        SceneObject* copy = Instantiate(*made);
        ASSERT_TRUE(copy);
        EXPECT_FALSE(log.Contains(LogLevel::Error, "[Template]"));
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "[Template]"));
        for (SceneObject* o : {made, copy}) {
            SCOPED_TRACE(o->GetName());
            Transform* top = o->GetTransform().FindChildPath(c.top);
            ASSERT_TRUE(top);
            Transform* meshNode = top->FindChildPath(c.body);
            ASSERT_TRUE(meshNode);
            auto* skin = meshNode->Owner().Get<SkinnedMeshRenderer>();
            ASSERT_TRUE(skin);
            EXPECT_EQ(skin->sharedMesh, model->meshes.at(0).mesh);
            EXPECT_EQ(skin->localBounds.center, skin->sharedMesh->bounds.center);
            EXPECT_EQ(skin->localBounds.extents, skin->sharedMesh->bounds.extents);
            ASSERT_EQ(skin->bones.size(), model->skins.at(0).joints.size());
            for (size_t j = 0; j < skin->bones.size(); ++j) {
                const std::string path = model->PathOf(model->skins[0].joints[j]);
                EXPECT_EQ(skin->bones[j].Get(), o->GetTransform().FindChildPath(path)) << path;
            }
            EXPECT_EQ(skin->rootBone.Get(), skin->bones[0].Get());
            ASSERT_TRUE(skin->SharedMaterial());
            EXPECT_TRUE(skin->SharedMaterial()->GetTexture("_MainTex"))
                << "the material's texture by reference";

            auto* animation = o->Get<Animation>();
            ASSERT_TRUE(animation);
            for (const auto& [name, clip] : c.clips)
                EXPECT_EQ(animation->GetClip(name), model->FindClip(clip).get()) << name;

            Transform* limb = top->FindChildPath(c.limb);
            ASSERT_TRUE(limb);
            const Quaternion rest = limb->LocalRotation();
            const std::vector<Matrix4x4> bind = skin->JointMatrices();
            ASSERT_TRUE(animation->Play(c.moving));
            rt.Frames(10);
            EXPECT_FALSE(limb->LocalRotation() == rest) << c.moving << " turns " << c.limb;
            EXPECT_FALSE(skin->JointMatrices() == bind) << "the skin follows the joints";
        }
    }
}

// A clip renamed in the list is {"name": N, "clip": reference}; any other form of it is refused
// with the clip named, and the other clips are kept.
TEST_F(ModelTemplateTest, ARenamedClipHasANameAndAClip) {
    const json ref = json::parse(R"({"$asset": {"bundle": "models.vbdl", "name": "hero", "part": "walk"}})");
    const struct {
        json item;
        bool kept;
    } cases[] = {
        {{{"name", "Walk_01"}, {"clip", ref}}, true},
        {{{"clip", ref}}, false},
        {{{"name", ""}, {"clip", ref}}, false},
        {{{"name", "Walk_01"}, {"clip", ref}, {"speed", 2}}, false},
        {{{"name", 3}, {"clip", ref}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.dump());
        SceneObject* o = SceneObject::Create("Walker");
        auto* animation = o->Add<Animation>();
        const ComponentType* type = ComponentRegistry::Get().Find("Animation");
        ASSERT_TRUE(type);
        const ComponentField* clips = type->FindField("clips");
        ASSERT_TRUE(clips);
        bool refused = false;
        try {
            clips->read(*animation, json::array({c.item, ref}));
        } catch (const std::invalid_argument& e) {
            refused = true;
            EXPECT_NE(std::string(e.what()).find("clip #1"), std::string::npos) << e.what();
        }
        EXPECT_EQ(refused, !c.kept);
        EXPECT_EQ(animation->GetClip("Walk_01") != nullptr, c.kept);
        EXPECT_TRUE(animation->GetClip("walk")) << "the bare reference plays under its part's name";
    }
}
