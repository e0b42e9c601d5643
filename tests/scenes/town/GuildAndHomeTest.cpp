/*
 * Exercises the guild and home scenes side by side: taps that pick an object along a camera ray,
 * players that are made, steered and released, and arrivals reported to scripts. Both scenes get
 * the same kind of boxes lined up in front of the camera, which brings out their difference: the
 * guild reports the farthest hit and the home the nearest. Reported names go into a shared sink
 * that stands in for the script function. Taps are subject to a click guard, so time has to pass
 * before the first tap and between taps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "scenes/town/GameGuildSceneControl.h"
#include "scenes/town/GameHomeSceneControl.h"
#include "scenes/town/PlayerMoveController.h"
#include "scenes/town/TownFixture.h"
#include "shell/timers/DelayLuaFun.h"
#include "support/MathExpect.h"

using namespace engine;

namespace {

// Records the names a scene reports.
struct NameSink : shell::ScriptFunction {
    // In the order of the calls, so back() is the latest report.
    std::vector<std::string> names;
    bool IsAlive() const override { return true; }
    void Dispose() override {}
    // Expects the name as the first argument. A call without arguments, or with another type in
    // that place, throws and so fails the test.
    void Call(const shell::ScriptValues& args) override {
        names.push_back(std::get<std::string>(args.at(0)));
    }
};

class GuildAndHomeTest : public TownFixture {
  protected:
    // The timers are cleared first so that none from an earlier test is still pending. Then 15
    // frames of 0.02 s let 0.3 s pass.
    void SetUp() override {
        TownFixture::SetUp();
        DelayLuaFun::ClearTime();
        runtime.Frames(15, 0.02f);  // past the click guard of the start
        camera = UseCameraModule();
    }
    // Boxes differ in z alone and sit at height 1, the height the tests give the camera, so a ray
    // through the middle of the screen meets all of them.
    static SceneObject& Box(const std::string& name, float z) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition({0, 1, z});
        o->Add<BoxCollider>();
        return *o;
    }
    // The middle pixel gives a ray straight along the camera's view direction, whatever the screen
    // size.
    Vector3 Middle() const {
        return {static_cast<float>(camera->PixelWidth()) / 2, static_cast<float>(camera->PixelHeight()) / 2,
                0};
    }

    Camera* camera = nullptr;
    std::shared_ptr<NameSink> sink = std::make_shared<NameSink>();
};

}  // namespace

TEST_F(GuildAndHomeTest, TheGuildReportsTheLastHitAlongTheRayAndKeepsItsNodes) {
    camera->GetTransform().SetPosition({0, 1, 0});
    auto* guild = SceneObject::Create("Guild")->Add<GameGuildSceneControl>();
    guild->GetClickObjFun = sink;
    Box("Far", 5);
    Box("Near", 2);
    guild->OnTap(Middle(), false, false, 1920, 1080);
    // Both boxes lie on the ray, at z 2 and z 5, and a single name is reported: that of the
    // farther one.
    EXPECT_EQ(sink->names, (std::vector<std::string>{"Far"}));
    EXPECT_EQ(guild->ClickObjParam, "Far");
    guild->OnClickObjFunc({});
    EXPECT_EQ(sink->names.back(), "Far") << "an empty array reports the name before";

    SceneObject* a = SceneObject::Create("A");
    a->GetTransform().SetPosition({1, 0, 1});
    SceneObject* b = SceneObject::Create("B");
    guild->SetSceneObjPos(3, &a->GetTransform());
    // A second node for id 3 is ignored, so the lookup still gives A's position and not B's.
    guild->SetSceneObjPos(3, &b->GetTransform());
    Vector3 at;
    EXPECT_TRUE(guild->GetSceneObjPos(3, at));
    ExpectNear(at, {1, 0, 1}, 1e-5f);  // the first node stays
    // The variable still holds (1, 0, 1) from the lookup before, so the zeros below show that a
    // failed lookup overwrites its output.
    EXPECT_FALSE(guild->GetSceneObjPos(4, at));
    ExpectNear(at, {0, 0, 0}, 0);
    Vector3 point;
    EXPECT_TRUE(GameGuildSceneControl::RandomPoint({200, 0, 200}, point));
    ExpectNear(point, {200, 0, 200}, 0);  // no mesh near: the centre itself
}

TEST_F(GuildAndHomeTest, TheGuildsOwnPlayerSteersByJoystickAndADragReportsItsStart) {
    auto* guild = SceneObject::Create("Guild")->Add<GameGuildSceneControl>();
    guild->m_OtherHeroRoot.Reset(&SceneObject::Create("Heroes")->GetTransform());
    // The own player goes through the same call as the others here, which is why its object is
    // named "OtherPlayer_3_doll".
    guild->CreateOtherPlayer("Hero", 100, 3, "Me", {2, 0, 2}, true, 100, true);
    bundles->Complete();
    PlayerMoveController* own = guild->PlayerCtrl(3);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->IsJoyStickMode);
    EXPECT_TRUE(own->IsOwnPlayer());
    EXPECT_EQ(guild->TimerMgr().Count(), 0u) << "the own player never wanders";
    EXPECT_EQ(own->Owner().GetName(), "OtherPlayer_3_doll");

    std::vector<Vector2> starts;
    guild->SetPanLeftCallbackFunc([&](Vector2 p) { starts.push_back(p); });
    // The first touch sets the start of the drag. (11, 10) is exactly 1 pixel away and reports
    // nothing; (11.5, 10) is 1.5 away and does.
    guild->OnTouchPad({10, 10});
    guild->OnTouchPad({11, 10});
    EXPECT_TRUE(starts.empty()) << "exactly one pixel is no drag";
    guild->OnTouchPad({11.5f, 10});
    guild->OnTouchPad({14, 12});
    ASSERT_EQ(starts.size(), 2u);
    // Each report carries the point where the drag began, not where the finger is now, so the
    // second one is still (10, 10).
    ExpectNear(starts[1], {10, 10}, 0);
    guild->OnTouchPadEnd();
    guild->Release();
    runtime.Frame();
    EXPECT_FALSE(guild->PlayerCtrl(3));
}

TEST_F(GuildAndHomeTest, TheHomeReportsTheNearestHitAndItsPlayersArrival) {
    camera->GetTransform().SetPosition({0, 1, -20});
    SceneObject* homeObj = SceneObject::Create("Home");
    auto* home = homeObj->Add<GameHomeSceneControl>();
    home->m_OwnHeroRoot.Reset(&SceneObject::Create("OwnHeroRoot")->GetTransform());
    home->GetClickObjFun = sink;
    Box("Far", 5);
    Box("Near", 2);
    home->OnTap(Middle(), false);
    EXPECT_EQ(sink->names, (std::vector<std::string>{"Near"}));
    // Lets the click guard run out after the first tap, so that the second is ignored because it
    // is over UI and for no other reason.
    runtime.Frames(15, 0.02f);
    home->OnTap(Middle(), true);
    EXPECT_EQ(sink->names.size(), 1u) << "over UI: ignored";

    home->CreateHomePlayer("Hero", 100, 1, "Me", {9, 9, 9});
    // Taken before the second call so that the release of the first player can be observed. Its
    // bundle is not complete yet, so the player is replaced while still loading.
    Handle<SceneObject> first(&home->OwnPlayerCtrl()->Owner());
    home->CreateHomePlayer("Hero", 100, 1, "Me", {9, 9, 9});
    bundles->Complete();
    runtime.Frame();
    EXPECT_FALSE(first) << "the first player is released before the second is made";
    PlayerMoveController* own = home->OwnPlayerCtrl();
    ASSERT_TRUE(own);
    EXPECT_LT(Vector3::Distance(own->GetTransform().Position(), {0, 0, 0}), 0.2f)
        << "the position is not used";
    std::vector<std::string> arrivals;
    home->SetClickObjCallbackLuaFunc([&](SceneObject* t) { arrivals.push_back(t->GetName()); });
    SceneObject* bed = SceneObject::Create("Bed");
    bed->GetTransform().SetPosition({0, 0, 8});
    home->PlayerGoto(bed);
    // Waits at most 200 frames, about 6.7 s, for the walk of 8 units, so a missing arrival fails
    // the check below instead of looping forever.
    for (int i = 0; i < 200 && arrivals.empty(); ++i)
        runtime.Frame(1 / 30.0f);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"Bed"}));
    // Within the stopping distance + 0.5 already: the arrival is reported at once.
    home->PlayerGoto(bed);
    EXPECT_EQ(arrivals.size(), 2u);
}

TEST_F(GuildAndHomeTest, TheHomesHideableObjectsLoseTheirCollidersButStayVisible) {
    auto* home = SceneObject::Create("Home")->Add<GameHomeSceneControl>();
    SceneObject* root = SceneObject::Create("SceneObjs");
    SceneObject* hideable = SceneObject::Create("Hideable");
    // The control is handed the root alone, so the objects that can be hidden have to be found
    // beneath it, in this child.
    hideable->GetTransform().SetParent(&root->GetTransform(), false);
    SceneObject& sofa = Box("Sofa", 3);
    // Keeps the sofa at its place in the world while it moves under the new parent.
    sofa.GetTransform().SetParent(&hideable->GetTransform(), true);
    home->m_SceneObjsRoot.Reset(&root->GetTransform());
    home->SetCanHideObjShowState(false, false);
    // The collider is switched off and not the object, so the sofa can still be seen but no longer
    // be hit.
    EXPECT_FALSE(sofa.Get<BoxCollider>()->Enabled());
    EXPECT_TRUE(sofa.ActiveSelf());
    home->SetCanHideObjShowState(true, true);
    EXPECT_TRUE(sofa.Get<BoxCollider>()->Enabled());
}
