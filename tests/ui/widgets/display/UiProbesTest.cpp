#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/UiFixture.h"
#include "ui/root/UIManager.h"
#include "ui/widgets/display/UI_TestFull_Panel.h"
#include "ui/widgets/display/UI_WorldText_Update.h"

using namespace engine;

namespace {

// Moves its object by a step in every frame's regular update, as a walking character does.
class Walker : public Component {
  public:
    void OnUpdate() override { GetTransform().SetPosition(GetTransform().Position() + step); }
    Vector3 step;
};

// A perspective main camera at the origin looking along +z (60 degrees high) and an orthographic
// camera "UICamera" 3.75 units high at (0, 0, -100), on a 1334 x 750 screen; a label that follows a
// target with an offset of (1, 2, 0).
class WorldTextTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        SceneObject* main = SceneObject::Create("Main Camera");
        main->SetTag("MainCamera");
        mainCamera = main->Add<Camera>();
        SceneObject* ui = SceneObject::Create("UICamera");
        ui->GetTransform().SetPosition({0, 0, -100});
        uiCamera = ui->Add<Camera>();
        uiCamera->orthographic = true;
        uiCamera->orthographicSize = 3.75f;
        target = SceneObject::Create("Hero");
        label = &MakeRect("Label");
        text = label->Owner().Add<UI_WorldText_Update>();
        text->target.Reset(target);
        text->offset = {1, 2, 0};
    }
    // Where the UI camera shows what the main camera sees at p, at the same depth.
    static Vector3 OnUi(Vector3 p) {
        const float perUnit = 3.75f / std::tan(30.0f * 3.14159265f / 180);
        return {p.x / p.z * perUnit, p.y / p.z * perUnit, -100 + p.z};
    }

    Camera* mainCamera = nullptr;
    Camera* uiCamera = nullptr;
    SceneObject* target = nullptr;
    RectTransform* label = nullptr;
    UI_WorldText_Update* text = nullptr;
};

}  // namespace

// Late in the frame, after the target has moved, the label stands where the UI camera shows the
// target's screen point at its depth, plus the offset in world units whatever the depth.
TEST_F(WorldTextTest, TheLabelStandsOverItsTargetAfterTheFramesMoves) {
    for (Vector3 at : {Vector3(0, 0, 10), Vector3(0, 0, 20), Vector3(10, -5, 10), Vector3(2, 3, 40)}) {
        target->GetTransform().SetPosition(at);
        rt.Frame();
        ExpectNear(label->Position(), OnUi(at) + Vector3(1, 2, 0), 1e-3f);
    }
    auto* walker = target->Add<Walker>();
    walker->step = {0, 0, 5};
    target->GetTransform().SetPosition({0, 0, 10});
    rt.Frame();
    ExpectNear(label->Position(), Vector3(1, 2, -85), 1e-3f);  // the target stood at depth 15

    // Behind the main camera the point is converted all the same; the label is not hidden.
    rt.DestroyNow(walker);
    target->GetTransform().SetPosition({0, 0, -10});
    rt.Frame();
    ExpectNear(label->Position(), Vector3(1, 2, -110), 1e-3f);
    EXPECT_TRUE(label->Owner().ActiveSelf());
}

// Without a target, a main camera or the UI camera the label stays where it is.
TEST_F(WorldTextTest, WithoutItsPartsTheLabelStays) {
    label->SetPosition({7, 7, 7});
    target->GetTransform().SetPosition({0, 0, 10});
    text->target.Reset(nullptr);
    rt.Frame();
    ExpectNear(label->Position(), {7, 7, 7}, 0);
    text->target.Reset(target);
    mainCamera->Owner().SetTag("Untagged");
    rt.Frame();
    ExpectNear(label->Position(), {7, 7, 7}, 0);
    mainCamera->Owner().SetTag("MainCamera");
    rt.DestroyNow(target);
    rt.Frame();
    ExpectNear(label->Position(), {7, 7, 7}, 0);

    // The UI camera is looked for when the label starts.
    uiCamera->Owner().SetName("Other");
    RectTransform& late = MakeRect("Late");
    auto* lost = late.Owner().Add<UI_WorldText_Update>();
    SceneObject* hero = SceneObject::Create("Hero");
    hero->GetTransform().SetPosition({0, 0, 10});
    lost->target.Reset(hero);
    late.SetPosition({3, 3, 3});
    rt.Frame();
    ExpectNear(late.Position(), {3, 3, 3}, 0);
}

// Every frame the panel writes where its close button is and the UI camera's size.
TEST_F(WorldTextTest, TheProbePanelWritesItsButtonsPlaceEveryFrame) {
    UIManager* ui = UIManager::GetInst();
    ASSERT_TRUE(ui && ui->UICamera());
    SceneObject* panel = &MakeRect("Panel").Owner();
    panel->GetTransform().SetPosition({-10, 20, 0});
    RectTransform& button = MakeRect("Close", &panel->GetTransform());
    button.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {80, 40}, {0.5f, 0.5f});
    auto* probe = panel->Add<UI_TestFull_Panel>();
    Text* desc = MakeRect("Desc").Owner().Add<Text>();
    probe->Text_Desc.Reset(desc);
    probe->Button_Close.Reset(button.Owner().Add<Button>());
    UIManager::SetUICameraOrthographicSize(5);
    rt.Frame();
    EXPECT_EQ(desc->GetText(), "name[Close]\np[0,0,0]\nlp[10,-20,0]\nap[10,-20]\nsize[5]");

    button.SetAnchoredPosition({12.5f, -20});
    UIManager::SetUICameraOrthographicSize(3.75f);
    rt.Frame();
    EXPECT_EQ(desc->GetText(), "name[Close]\np[2.5,0,0]\nlp[12.5,-20,0]\nap[12.5,-20]\nsize[3.75]");
    probe->SetEnabled(false);
    button.SetAnchoredPosition({0, 0});
    rt.Frame();
    EXPECT_EQ(desc->GetText(), "name[Close]\np[2.5,0,0]\nlp[12.5,-20,0]\nap[12.5,-20]\nsize[3.75]")
        << "nothing while disabled";
}
