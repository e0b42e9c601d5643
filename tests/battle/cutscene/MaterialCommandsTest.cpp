/*
 * Checks the commands that animate material properties or swap materials on the owner's meshes,
 * and above all what the meshes are left with afterwards. Animated values are read from each
 * renderer's property block and swaps from its list of shared materials, compared by name. The
 * marker-based swap restores what its marker names, while the list-based swap restores what was
 * saved for the owner, which is state that commands and even timelines on the same actor share.
 */
#include <gtest/gtest.h>

#include "battle/cutscene/CmtMaterialCommands.h"
#include "battle/cutscene/CutsceneFixture.h"
#include "device/materials/MaterialTool.h"
#include "engine/assets/Material.h"
#include "engine/render/Renderer.h"

namespace {

using Materials = std::vector<std::shared_ptr<engine::Material>>;

std::shared_ptr<engine::Material> Mat(const std::string& name) {
    return std::make_shared<engine::Material>(name, "Standard");
}

// The owner's model: a body and a weapon mesh, the weapon marked to be left alone.
class MaterialCommandsTest : public CutsceneFixture {
  protected:
    void SetUp() override {
        CutsceneFixture::SetUp();
        body = Mesh("Body", {Mat("skin"), Mat("cloth")});
        weapon = Mesh("Weapon", {Mat("steel")});
        timeline->Length = 300;
    }
    engine::SkinnedMeshRenderer* Mesh(const std::string& name, Materials materials) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->GetTransform().SetParent(&owner->GetTransform(), false);
        auto* r = o->Add<engine::SkinnedMeshRenderer>();
        r->SetSharedMaterials(std::move(materials));
        return r;
    }
    // Reads the value from the renderer's property block, since the animation writes there and not
    // into the material.
    static float Value(engine::Renderer* r, const std::string& name) {
        engine::MaterialPropertyBlock b;
        r->GetPropertyBlock(b);
        return b.GetFloat(name);
    }
    // Joins the names in slot order, so "ghost,cloth" tells that just the first slot was swapped.
    static std::string Names(engine::Renderer* r) {
        std::string s;
        for (const auto& m : r->SharedMaterials())
            s += (s.empty() ? "" : ",") + m->GetName();
        return s;
    }
    void Run(float seconds, float dt = 0.05f) {
        // The small margin keeps float error in the sum from adding a frame: one second at 0.05 is
        // 20 frames.
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            runtime.Frame(dt);
    }
    engine::SkinnedMeshRenderer* body = nullptr;
    engine::SkinnedMeshRenderer* weapon = nullptr;
};

TEST_F(MaterialCommandsTest, MaterialAnimHoldsRampsTogetherAndEndsExactlyAtStop) {
    auto* anim = AddCommand<CmtMaterialAnim>("Anim", 0, 4);
    // Of the 4 s, the first and the last are holds, so the ramp runs from 1 s to 3 s and is
    // half-way at 2 s, with _Dissolve at 0.5 and _Rim at 1.
    anim->FirstTime = 1;
    anim->ThirdTime = 1;
    anim->Propertys = {{"_Dissolve", 0, 1}, {"_Rim", 2, 0}};
    Start();
    EXPECT_FLOAT_EQ(Value(body, "_Dissolve"), 0);
    EXPECT_FLOAT_EQ(Value(weapon, "_Rim"), 2);
    Run(1.0f);
    EXPECT_FLOAT_EQ(Value(body, "_Dissolve"), 0);
    Run(1.0f);
    EXPECT_NEAR(Value(body, "_Dissolve"), 0.5f, 0.03f);
    EXPECT_NEAR(Value(body, "_Rim"), 1.0f, 0.06f);
    // At 3.5 s the hold keeps the last value the ramp wrote, a step short of 1. The stop is what
    // writes the exact end value.
    Run(1.5f);
    EXPECT_GT(Value(body, "_Dissolve"), 0.95f);
    EXPECT_LT(Value(body, "_Dissolve"), 1.0f);
    Run(1.0f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(Value(body, "_Dissolve"), 1);
    EXPECT_FLOAT_EQ(Value(weapon, "_Rim"), 0);
}

TEST_F(MaterialCommandsTest, ReplaceMatSwapsMarkedMaterialsAndPutsTheOriginalsBack) {
    auto* marker = body->Owner().Add<CmtReplaceMaterial>();
    // The name differs from the mesh's own "skin", which shows that the stop restores the marker's
    // material and not the one the mesh had.
    marker->Orignal = Mat("authored");
    marker->Replace = Mat("ghost");
    auto* swap = AddCommand<CmtReplaceMat>("Swap", 0, 1);
    Start();
    EXPECT_EQ(Names(body), "ghost,cloth");
    EXPECT_EQ(Names(weapon), "steel");
    engine::MaterialPropertyBlock b;
    body->GetPropertyBlock(b);
    EXPECT_TRUE(b.IsEmpty());  // no property named: no block writes
    timeline->Stop();
    EXPECT_FALSE(swap->IsPlaying());
    EXPECT_EQ(Names(body), "authored,cloth");
}

TEST_F(MaterialCommandsTest, ReplaceMat2RestoresOncePerOwnerAndLeavesExceptedMeshesAlone) {
    weapon->Owner().Add<MatExcept>();
    auto* first = AddCommand<CmtReplaceMat2>("First", 0, 1);
    // One material replaces the whole list, so both of the body's slots become a single "red".
    first->Replace = {Mat("red")};
    auto* second = AddCommand<CmtReplaceMat2>("Second", 0.5f, 2);
    second->Replace = {Mat("blue")};
    Start();
    EXPECT_EQ(Names(body), "red");
    EXPECT_EQ(Names(weapon), "steel");
    // Frame 15, or 0.5 s: the second command starts while the first still plays.
    RenderFrames(2 * 15);
    EXPECT_EQ(Names(body), "blue");
    RenderFrames(2 * 15);  // the first stops: the module's restore is the second's, saved before
    EXPECT_EQ(Names(body), "skin,cloth");
    timeline->Stop();  // the second finds nothing stored
    EXPECT_EQ(Names(body), "skin,cloth");

    // A run that ends without the stop is undone by the next replacement on the same actor.
    instance->SetActive(true);
    // Puts the end far beyond the timeline's length, so the command doesn't reach it by itself.
    first->End = 100;
    timeline->Initialize(owner, target, PlayTimeLineMode::IMMEDIATE, false, CameraAnimMode::PLAY);
    EXPECT_EQ(Names(body), "red");
    // With the list emptied, the stop below has no command to undo, and the red material stays on
    // the body.
    timeline->SetTimeLines({});
    timeline->Stop();
    EXPECT_EQ(Names(body), "red");
    engine::SceneObject* other = engine::SceneObject::Create("Other");
    auto* t2 = other->Add<ZarvoCmtTimeLineCtrl>();
    t2->SetReleaseFunc([](engine::SceneObject*) { return true; });
    auto* later = other->Add<CmtReplaceMat2>();
    later->Replace = {Mat("green")};
    later->End = 1;
    // Deferred, so Init has run but nothing plays yet. The check that follows therefore shows that
    // Init alone undoes the leftover.
    t2->Initialize(owner, nullptr, PlayTimeLineMode::DEFERRED, false, CameraAnimMode::PLAY);
    EXPECT_EQ(Names(body), "skin,cloth");
    RenderFrames(2);
    EXPECT_EQ(Names(body), "green");
    // Getting the first materials back proves that the replacement saved them and not the leftover
    // red.
    t2->Stop();
    EXPECT_EQ(Names(body), "skin,cloth");
}

}  // namespace
