/*
 * Checks the lights made for models shown in the UI and the one shared object that shows a
 * character model on a panel. Showing a model creates a doll under the given panel, and a later
 * call compares the model's name with the one shown to decide between keeping and replacing the
 * doll. Hiding clears both doll and name. Because that object is shared between tests, the fixture
 * resets it after each one.
 */
#include "scenes/effects/ShowCharacterModel.h"

#include <gtest/gtest.h>

#include <string>

#include "boot/ClientBoot.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "resources/facade/FacadeFixture.h"
#include "scenes/effects/ShowUIModelBase.h"
#include "support/MathExpect.h"
#include "ui/preview/DollControl.h"
#include "ui/root/UIManager.h"

using namespace engine;

namespace {

// The facade over fake bundles that hold the model "Hero", with the UI root built.
class ShowCharacterModelTest : public FacadeFixture {
  protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        boot::RegisterComponentTypes();
        bundles->templates["Mage"] = CellTemplate("Mage");
        // Called for its effect: it builds the UI root, whose canvas becomes the parent of the
        // lights.
        UIManager::GetInst();
        panel = &SceneObject::Create("Panel")->Add<RectTransform>()->Owner();
        // Adding a RectTransform makes it the object's transform, which is why this cast succeeds
        // and the result is used unchecked.
        auto* rect = dynamic_cast<RectTransform*>(&panel->GetTransform());
        // The values differ from one another, so a copy that mixed up two fields of the rect would
        // be noticed.
        rect->SetAnchorMin({0.1f, 0.2f});
        rect->SetAnchorMax({0.9f, 0.8f});
        rect->SetPivot({0.5f, 0.25f});
        rect->SetSizeDelta({30, 40});
    }
    void TearDown() override {
        // Resets the shared object while the facade is still up; otherwise the next test would
        // start with this one's model.
        ShowCharacterModel::ResetShared();
        FacadeFixture::TearDown();
    }
    // Makes a new object on each call, for use once the fixture's own panel has been destroyed.
    SceneObject* panel2() { return &SceneObject::Create("Panel3")->Add<RectTransform>()->Owner(); }
    SceneObject* panel = nullptr;
};

}  // namespace

TEST_F(ShowCharacterModelTest, LightsLightOnlyTheirLayerAndComeAnewForEachCall) {
    // A light for a texture gets layer UIRT whatever its index. Otherwise index 1 gets UI and the
    // other indices tried, zero and negative ones included, get UI2. The index goes into the name
    // as it is, so -2 gives "UILight_-2".
    struct Case {
        int index;
        bool forTexture;
        const char* name;
        const char* layer;
    } cases[] = {{1, false, "UILight_1", "UI"},  {2, false, "UILight_2", "UI2"},
                 {0, false, "UILight_0", "UI2"}, {-2, false, "UILight_-2", "UI2"},
                 {1, true, "UILight_1", "UIRT"}, {7, true, "UILight_7", "UIRT"}};
    for (const Case& c : cases) {
        Light* light = ShowUIModelBase::CreateLight(c.index, c.forTexture);
        ASSERT_NE(light, nullptr) << c.name;
        EXPECT_EQ(light->Owner().GetName(), c.name);
        EXPECT_EQ(light->type, LightType::Directional);
        EXPECT_EQ(light->cullingMask, Layers::MaskOf({c.layer})) << c.name;
        EXPECT_EQ(light->intensity, 1.0f);
        EXPECT_EQ(light->bounceIntensity, 0.0f);
        EXPECT_EQ(light->GetTransform().Parent(), &UIManager::UICanvasObj()->GetTransform());
    }
    EXPECT_NE(ShowUIModelBase::CreateLight(1, false), ShowUIModelBase::CreateLight(1, false))
        << "the same index gives a second light";
    EXPECT_EQ(ShowUIModelBase::m_RT_side, 100);
}

TEST_F(ShowCharacterModelTest, TheSameModelStaysAndAnotherReplacesItAfterItsRelease) {
    ShowCharacterModel& show = ShowCharacterModel::GetInst();
    EXPECT_EQ(&show, &ShowCharacterModel::GetInst());
    show.HidePlayerModel();  // nothing shown: nothing happens
    EXPECT_FALSE(show.ModelName());

    show.ShowPlayerModel("Hero", 100, "HeroDoll", &panel->GetTransform());
    DollControl* hero = show.Doll();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(show.ModelName(), "Hero");
    auto* rect = dynamic_cast<RectTransform*>(&hero->GetTransform());
    ASSERT_NE(rect, nullptr) << "the doll got a rect copied from its panel's";
    EXPECT_EQ(rect->AnchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(rect->AnchorMax(), Vector2(0.9f, 0.8f));
    EXPECT_EQ(rect->Pivot(), Vector2(0.5f, 0.25f));
    EXPECT_EQ(rect->SizeDelta(), Vector2(30, 40));
    // Position, scale and rotation are the doll's own: SetUp gives the panel only anchors, pivot
    // and size.
    ExpectNear(rect->AnchoredPosition3D(), Vector3(0, -230, -200), 1e-4f);
    ExpectNear(rect->LocalScale(), Vector3(2.6f, 2.6f, 2.6f), 1e-5f);
    ExpectSameRotation(rect->LocalRotation(), Quaternion::Euler({0, 180, 0}), 0.01f);

    // All arguments but the model name differ, even a null parent, to show that the name alone
    // decides that nothing is done.
    show.ShowPlayerModel("Hero", 50, "Other", nullptr);
    EXPECT_EQ(show.Doll(), hero) << "the model shown already: nothing changes";

    // A new name replaces the doll without a hide in between.
    show.ShowPlayerModel("Mage", 100, "MageDoll", &panel->GetTransform());
    EXPECT_EQ(show.ModelName(), "Mage");
    EXPECT_NE(show.Doll(), hero);
    show.HidePlayerModel();
    EXPECT_FALSE(show.ModelName());
    EXPECT_EQ(show.Doll(), nullptr);
}

// A doll destroyed with its panel leaves nothing shown: hiding clears the name, and the same model
// can be shown again at once (it stayed blocked until another model had been shown).
TEST_F(ShowCharacterModelTest, ADollDestroyedWithItsPanelLetsTheSameModelComeAgain) {
    ShowCharacterModel& show = ShowCharacterModel::GetInst();
    show.ShowPlayerModel("Hero", 100, "HeroDoll", &panel->GetTransform());
    // The doll is a child of the panel and dies with it, behind the back of the shared object,
    // which must then report no doll.
    runtime.DestroyNow(panel);
    EXPECT_EQ(show.Doll(), nullptr);
    show.HidePlayerModel();
    EXPECT_FALSE(show.ModelName());

    SceneObject* again = &SceneObject::Create("Panel2")->Add<RectTransform>()->Owner();
    show.ShowPlayerModel("Hero", 100, "HeroDoll", &again->GetTransform());
    // This time nothing is hidden after the loss, so the next call asks for the name shown last
    // while its doll is gone. Comparing names alone would wrongly keep the empty state; the doll
    // must be checked as well.
    runtime.DestroyNow(again);
    show.ShowPlayerModel("Hero", 100, "HeroDoll", &panel2()->GetTransform());
    ASSERT_NE(show.Doll(), nullptr) << "shown again without a hide in between";
    EXPECT_EQ(show.ModelName(), "Hero");
}
