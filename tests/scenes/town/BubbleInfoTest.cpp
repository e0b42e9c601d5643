/*
 * Checks the life of a bubble, a label in the 3D UI that follows a scene object: creation once its
 * template has loaded, placement and scale, hiding by the view test, and release. The fixture's
 * bundles complete loads only when told, so a test can stop between the request and the arrival of
 * the templates. A bubble is configured first and does its work in the following frames, so each
 * change is followed by a frame before the result is read. BubbleInfo keeps class-wide state,
 * which is reset around each test.
 */
#include "scenes/town/BubbleInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "camera/module/CameraModule.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "scenes/town/TownFixture.h"
#include "shell/LuaHelper.h"
#include "shell/game/GameManager.h"
#include "support/MathExpect.h"

using namespace engine;

namespace {

nlohmann::json Node(const std::string& name, nlohmann::json components,
                    nlohmann::json children = nlohmann::json::array()) {
    // The JSON library turns a list of pairs that each begin with a string into an object, so this
    // is one node with three keys and not nested arrays.
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// The name-plate template: "Node_Bubble/Text_UserName".
std::shared_ptr<JsonAsset> NamePlateTemplate() {
    nlohmann::json text = Node("Text_UserName", {{{"type", "Text"}}});
    nlohmann::json doc = {{"format", 1},
                          {"root", Node("UI_BubblePlayerName_Item", nlohmann::json::array(),
                                        {Node("Node_Bubble", nlohmann::json::array(), {text})})}};
    return std::make_shared<JsonAsset>(AssetKind::Template, "UI_BubblePlayerName_Item", doc);
}

// A main camera at the origin looking along +z, bound by the camera module.
class BubbleInfoTest : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        // The live table, the UI root and the loaded templates are shared by all bubbles, so
        // leftovers of an earlier test would change the counts here.
        BubbleInfo::ResetClassState();
        // All three templates are supplied although the tests show only name plates, because the
        // first creation preloads the three together.
        bundles->templates["UI_BubblePlayerName_Item"] = NamePlateTemplate();
        bundles->templates["UI_BubbleInfo_Item"] = CellTemplate("UI_BubbleInfo_Item");
        bundles->templates["UI_BubbleWord_Item"] = CellTemplate("UI_BubbleWord_Item");
        camera = UseCameraModule();
    }
    void TearDown() override {
        // Cleared in the reverse order of SetUp, while the base fixture is still up.
        BubbleInfo::ResetClassState();
        TownFixture::TearDown();
    }
    // The type and the text are set after the component is added but before the first frame, which
    // is when creation begins. The UI object later takes its name from this object's name plus a
    // suffix.
    BubbleInfo& NamePlate(const Vector3& at) {
        SceneObject* o = SceneObject::Create("OtherPlayer_3_1_doll");
        o->GetTransform().SetPosition(at);
        auto* bubble = o->Add<BubbleInfo>();
        bubble->EBubbleType = BubbbleTypeEnum::BUBBLE_PLAYERNAME;
        bubble->RotateSameCamera = true;
        bubble->SetText("Mira", "");
        return *bubble;
    }

    // The first frame starts the template preload; the loads complete; the next frame binds.
    void Loaded() {
        runtime.Frame();
        bundles->Complete();
        runtime.Frames(2);
    }

    Camera* camera = nullptr;
};

}  // namespace

TEST_F(BubbleInfoTest, ANamePlateShowsOnceItsTemplateLoadedAndScalesWithDepth) {
    BubbleInfo& bubble = NamePlate({0, 0, 10});
    bubble.UIOffset = {0, 1, 0};
    runtime.Frame();
    EXPECT_FALSE(bubble.UIRootObj()) << "the first creation starts the preload of the three templates";
    bundles->Complete();
    runtime.Frame();
    SceneObject* ui = bubble.UIRootObj();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->GetName(), "OtherPlayer_3_1_doll_BubblePlayerName");
    EXPECT_EQ(ui->GetTransform().Parent(), &BubbleInfo::UICanvas_3D_Obj()->GetTransform());
    ASSERT_TRUE(bubble.TextTitle());
    EXPECT_EQ(bubble.TextTitle()->GetText(), "Mira");
    EXPECT_TRUE(bubble.IsAutoSize) << "forced for name plates";
    // Creation and placement are checked a frame apart: the position, the bubble's (0, 0, 10) plus
    // the offset (0, 1, 0), is read after this further frame.
    runtime.Frame();
    EXPECT_TRUE(ui->ActiveInHierarchy());
    ExpectNear(ui->GetTransform().Position(), {0, 1, 10}, 1e-4f);
    // Auto size: the scale grows with the depth in front of the camera, 0.05 per unit.
    struct Case {
        Vector3 at;
        float scale;
    };
    // The depths give 10 * 0.05 = 0.5, 20 * 0.05 = 1.0 and 4 * 0.05 = 0.2. The sideways 3 in the
    // second case must not count: the straight distance of about 20.2 would give 1.01.
    for (const Case& c : {Case{{0, 0, 10}, 0.5f}, Case{{3, 0, 20}, 1.0f}, Case{{0, 0, 4}, 0.2f}}) {
        bubble.GetTransform().SetPosition(c.at);
        runtime.Frame();
        EXPECT_NEAR(ui->GetTransform().LocalScale().x, c.scale, 1e-4f) << c.at.z;
    }
    // Custom size: the custom scale divided by the depth.
    bubble.IsAutoSize = false;
    bubble.IsCustomSize = true;
    bubble.GetTransform().SetPosition({0, 0, 7});
    runtime.Frame();
    // The test sets no custom scale, so 3.5 is the value the bubble starts with; at depth 7 it
    // gives 0.5.
    EXPECT_NEAR(ui->GetTransform().LocalScale().x, 3.5f / 7, 1e-4f);
    ExpectNear(ui->GetTransform().Rotation() * Vector3::forward, camera->GetTransform().Forward(), 1e-4f);
}

TEST_F(BubbleInfoTest, TheViewTestKeepsBubblesBehindTheCameraOrTooFarHidden) {
    BubbleInfo& bubble = NamePlate({0, 0, 10});
    Loaded();
    struct Case {
        float length;
        float bound;
        Vector3 at;
        bool inView;
    };
    // The camera sees 60 degrees vertically; the screen is wider than high.
    const float edge = 10 * std::tan(30 * Mathf::Deg2Rad) * camera->Aspect();
    const Case cases[] = {
        {0, 0.1f, {0, 0, -10}, true},  // no view test: shown wherever the camera looks
        {50, 0.1f, {0, 0, 10}, true},
        {50, 0.1f, {0, 0, -10}, false},           // behind the camera
        {5, 0.1f, {0, 0, 10}, false},             // beyond the view length
        {50, 0.1f, {edge + 0.05f, 0, 10}, true},  // just off the edge, within the bound sideways
        {50, 0.1f, {edge + 0.2f, 0, 10}, false},
    };
    // One bubble runs through all the cases in turn, so the table also checks that a hidden bubble
    // comes back when it is in view again.
    for (const Case& c : cases) {
        bubble.CheckCameraCanViewLength = c.length;
        bubble.CheckCameraCanViewBound = c.bound;
        bubble.GetTransform().SetPosition(c.at);
        runtime.Frame();
        EXPECT_EQ(bubble.CameraCanView, c.inView) << c.length << " at " << c.at.x << " " << c.at.z;
        EXPECT_EQ(bubble.UIRootObj()->ActiveInHierarchy(), c.inView);
    }
}

TEST_F(BubbleInfoTest, ADelayedReleaseLeavesTheLiveTableAtOnceAndTheObjectASecondLater) {
    BubbleInfo& bubble = NamePlate({0, 0, 10});
    Loaded();
    // A handle rather than a pointer, because the test has to ask about the object after it has
    // been destroyed.
    Handle<SceneObject> ui(bubble.UIRootObj());
    ASSERT_TRUE(ui);
    EXPECT_EQ(BubbleInfo::LiveCount(), 1u);
    bubble.Release3DUI(true);
    EXPECT_EQ(BubbleInfo::LiveCount(), 0u);
    // Ten frames of 0.05 make 0.5 seconds, within the delay; the twelve below bring the total to
    // 1.1, just past the second.
    runtime.Frames(10, 0.05f);
    EXPECT_TRUE(ui);
    runtime.Frames(12, 0.05f);
    EXPECT_FALSE(ui);
}

TEST_F(BubbleInfoTest, TheRootFollowsItsShowFlagAndReleaseAllForgetsTheTemplates) {
    BubbleInfo::ReleaseAllSubNode();  // before any bubble: no root is made
    EXPECT_EQ(BubbleInfo::LiveCount(), 0u);
    BubbleInfo::SetUICanvas3DObjShow(false);
    SceneObject* root = BubbleInfo::UICanvas_3D_Obj();
    EXPECT_EQ(root->GetName(), "3DGUIRoot");
    EXPECT_EQ(root->GetTransform().Parent()->Owner().GetName(), "3DGUINodeRoot");
    BubbleInfo::SetUICanvas3DObjShow(true);
    EXPECT_TRUE(root->ActiveSelf());
    NamePlate({0, 0, 10});
    Loaded();
    EXPECT_EQ(BubbleInfo::LiveCount(), 1u);
    BubbleInfo::ReleaseAllSubNode();
    EXPECT_EQ(BubbleInfo::LiveCount(), 0u);
    // Each template is released once, including the two that no bubble in this test used.
    EXPECT_EQ(bundles->releases.size(), 3u) << "the three templates";
}
