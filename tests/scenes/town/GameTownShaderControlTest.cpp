/*
 * Checks how a hologram material is layered onto a character's body renderers and taken off again,
 * and how area effect configurations name themselves and settle their stop flags. The material
 * tests build a small model from named parts and compare the ordered list of material names on
 * each one. The effect tests set up their holder while it is inactive, activate it, and then let
 * frames pass so that its own updates do the work.
 */
#include "scenes/town/GameTownShaderControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/town/AreaEffectConfigObj.h"
#include "support/AreaEffectGraph.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// The model starts without parts; each test adds the ones it needs. The control gets its material
// directly, so no asset has to be loaded.
class GameTownShaderControlTest : public ::testing::Test {
  protected:
    GameTownShaderControlTest() {
        control = SceneObject::Create("Shader")->Add<GameTownShaderControl>();
        control->hologramMat = holo;
        model = SceneObject::Create("Model");
    }
    // Every part starts with the skin as its single material, so whatever follows "Skin" in a list
    // was added by the control. An inactive part is set up in full before it is switched off.
    MeshRenderer& Part(const std::string& name, bool active = true) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetParent(&model->GetTransform(), false);
        auto* r = o->Add<MeshRenderer>();
        r->SetSharedMaterials({skin});
        o->SetActive(active);
        return *r;
    }
    // Keeps the order and the duplicates, both of which matter to the tests, and writes "-" for an
    // empty slot so that it shows up in a failed comparison.
    static std::vector<std::string> Names(const Renderer& r) {
        std::vector<std::string> out;
        for (const auto& m : r.SharedMaterials())
            out.push_back(m ? m->GetName() : "-");
        return out;
    }

    // Members are initialised before the constructor body runs, so the runtime exists by the time
    // the first scene object is created there.
    testing_support::TestRuntime rt;
    std::shared_ptr<Material> holo = std::make_shared<Material>("MAT_Town_01", "Hologram");
    std::shared_ptr<Material> skin = std::make_shared<Material>("Skin", "Standard");
    GameTownShaderControl* control = nullptr;
    SceneObject* model = nullptr;
};

}  // namespace

TEST_F(GameTownShaderControlTest, OnlyActiveBodyRenderersTakeTheMaterialOneEntryAtATime) {
    MeshRenderer& body = Part("Body");
    MeshRenderer& body01 = Part("Body_01");
    MeshRenderer& hair = Part("Hair");
    MeshRenderer& lower = Part("body");
    MeshRenderer& hidden = Part("Body_02", false);
    EXPECT_EQ(GameTownShaderControl::GetInst(), control);
    control->AddHologramMaterial(model);
    // The second call adds a second entry, since duplicates are not filtered. Each later removal
    // takes one entry back.
    control->AddHologramMaterial(model);
    EXPECT_EQ(Names(body), (std::vector<std::string>{"Skin", "MAT_Town_01", "MAT_Town_01"}));
    EXPECT_EQ(Names(body01), Names(body));
    EXPECT_EQ(Names(hair), (std::vector<std::string>{"Skin"}));
    EXPECT_EQ(Names(lower), (std::vector<std::string>{"Skin"})) << "the name match is case-sensitive";
    EXPECT_EQ(Names(hidden), (std::vector<std::string>{"Skin"})) << "inactive descendants are left alone";
    control->RemoveHologramMaterial(model);
    EXPECT_EQ(Names(body), (std::vector<std::string>{"Skin", "MAT_Town_01"}));
    control->RemoveHologramMaterial(model);
    // Two additions are followed by three removals. The second removal already took the last
    // hologram entry, so this one finds none and must leave the skin alone.
    control->RemoveHologramMaterial(model);
    EXPECT_EQ(Names(body), (std::vector<std::string>{"Skin"}));
    control->AddHologramMaterial(nullptr);  // nothing for none

    // The last entry of the name goes, from the end: (A, holo, B, holo) keeps (A, holo, B).
    auto b = std::make_shared<Material>("B", "Standard");
    body.SetSharedMaterials({skin, holo, b, holo});
    control->RemoveHologramMaterial(model);
    EXPECT_EQ(Names(body), (std::vector<std::string>{"Skin", "MAT_Town_01", "B"}));
}

TEST(AreaEffectConfigObjTest, ConfigurationsAreNamedAfterTheirObjectAndIndex) {
    testing_support::TestRuntime rt;
    SceneObject* gate = SceneObject::Create("Gate");
    // The names are given when the object becomes active, so the list has to have its final size
    // before that.
    gate->SetActive(false);
    auto* area = gate->Add<AreaEffectConfigObj>();
    area->m_Configs.resize(3);
    // Leaves the middle record without a stop flag, while none of the three has an animator, so
    // the frames at the end cover both kinds of incomplete record.
    area->m_Configs[1].m_StopParam.clear();
    gate->SetActive(true);
    EXPECT_EQ(area->m_Configs[0].m_Name, "Gate_0");
    EXPECT_EQ(area->m_Configs[1].m_Name, "Gate_1");
    EXPECT_EQ(area->m_Configs[2].m_Name, "Gate_2");
    rt.Frames(3);  // without state machines, or without a stop flag, each is left alone
}

// The holder settles each record's stop flag by itself, every frame: once the effect's graph is
// back at rest the flag is down, so the next entry plays the effect again instead of ending it at
// once.
TEST(AreaEffectConfigObjTest, EveryFrameTheStopFlagComesDownOnceTheEffectIsAtRest) {
    testing_support::TestRuntime rt;
    SceneObject* gate = SceneObject::Create("Gate");
    Animator* animator = testing_support::AreaEffectAnimator(*SceneObject::Create("Fountain"));
    gate->SetActive(false);
    auto* area = gate->Add<AreaEffectConfigObj>();
    area->m_Configs.resize(1);
    // The animator is attached before activation, so the holder has it from its first update on.
    area->m_Configs[0].m_EffectAnimator.Reset(animator);
    gate->SetActive(true);
    // The reference points into the vector, so the list must not be resized while it is in use.
    AreaEffectConfig& effect = area->m_Configs[0];
    effect.StartEffect();
    rt.Frame(0.1f);
    effect.StopEffect();
    // After 0.3 s the graph is still in Ending and the flag has to stay up. Five more frames bring
    // it to 0.8 s, by which time the graph is back in Default and the holder has lowered the flag;
    // the test does not touch it.
    rt.Frames(3, 0.1f);
    EXPECT_TRUE(animator->GetBool("Stop")) << "the effect is still ending";
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Ending");
    rt.Frames(5, 0.1f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Default");
    EXPECT_FALSE(animator->GetBool("Stop"));
    effect.StartEffect();
    // A flag left up would end the effect again, so still being in Playing after 0.3 s shows that
    // the restart took hold.
    rt.Frames(3, 0.1f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Playing");
}
