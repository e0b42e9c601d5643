/*
 * Checks the isle map's controller, which creates named dolls, walks them along paths, plays their
 * animations, drags the camera's look offset and passes gestures on to script functions. Scripts
 * reach it partly through static calls that work on the one published instance, so these need a
 * living controller. A doll exists only after its bundle has loaded, which the tests bring about
 * by calling Complete. Script callbacks write into one shared list, and the order of its entries
 * is what shows when a load, a move or a gesture was reported.
 */
#include "scenes/map/RuvuDeRadirevaSceneControl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/town/HeadLookCamera.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "scenes/town/TownFixture.h"
#include "support/MathExpect.h"
#include "support/RecordingScriptFunction.h"
#include "ui/preview/DollControl.h"
#include "ui/root/UIManager.h"

using namespace engine;
using testing_support::RecordingScriptFunction;

namespace {

// The isle map's controller on an object with its camera configuration, its dolls under a root,
// seen by a main camera at (5, 0, -13) looking along +z (its look point (5, 0, 5)).
class IsleMapTest : public TownFixture {
  protected:
    // The host stays inactive while its configuration, controller and doll root are put together,
    // because enabling the controller reads the look offset and takes over the zoom percent. The
    // percent is set to 40 beforehand so that the value handed back later can be told from the 0
    // used meanwhile.
    void SetUp() override {
        TownFixture::SetUp();
        camera = UseCameraModule();
        camera->GetTransform().SetPosition({5, 0, -13});
        HeadLookCamera::SetPatch_DistancePect(40);
        host = SceneObject::Create("Isle");
        host->SetActive(false);
        host->Add<HeadLookCameraConfigObj>()->m_Config->m_CameraLookOffset = {0, 2, 0};
        isle = host->Add<RuvuDeRadirevaSceneControl>();
        isle->m_dollRoot.Reset(&SceneObject::Create("DollRoot")->GetTransform());
        host->SetActive(true);
    }
    // Gives back a doll that is ready to use: Complete finishes the pending load, without which
    // FindDoll would return null.
    DollControl* Player(const std::string& id) {
        isle->CreatePlayer(id, "Hero", 1.5f, nullptr);
        bundles->Complete();
        return FindDoll(id);
    }
    // Dolls are found by the name made from the id and "_doll", so "42" looks for "42_doll". Null
    // when no active object has that name.
    DollControl* FindDoll(const std::string& id) {
        SceneObject* o = runtime.FindActive(id + "_doll");
        return o ? o->Get<DollControl>() : nullptr;
    }
    // A script function that notes its name and arguments in calls when it is run, for example
    // "loaded(obj)" or "arrived()".
    std::shared_ptr<shell::ScriptFunction> Record(const std::string& name) {
        return RecordingScriptFunction::Make(name, calls);
    }
    Camera* camera = nullptr;
    SceneObject* host = nullptr;
    RuvuDeRadirevaSceneControl* isle = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

// While the controller lives the zoom percent is 0; destroying it puts back the 40 from SetUp and
// clears the instance. After that a static script call has nothing to work on and throws.
TEST_F(IsleMapTest, TheControllerPublishesItselfAndLendsTheZoomPercentBack) {
    EXPECT_EQ(RuvuDeRadirevaSceneControl::Instance(), isle);
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 0);
    ExpectNear(isle->m_DefaultLookOffset, {0, 2, 0}, 1e-6f);
    runtime.DestroyNow(host);
    EXPECT_EQ(RuvuDeRadirevaSceneControl::Instance(), nullptr);
    EXPECT_FLOAT_EQ(HeadLookCamera::Patch_DistancePect(), 40);
    EXPECT_THROW(RuvuDeRadirevaSceneControl::Lua_GetRandomHeight(), engine::Error);
}

TEST_F(IsleMapTest, APlayerWalksItsPathLegByLegAndIdlesAtTheEnd) {
    // The callback must wait for the bundle: the list is still empty after this call and gets its
    // entry from Complete.
    isle->CreatePlayer("42", "Hero", 1.5f, Record("loaded"));
    EXPECT_TRUE(calls.empty());
    bundles->Complete();
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded(obj)"}));
    DollControl* doll = FindDoll("42");
    ASSERT_NE(doll, nullptr);
    EXPECT_FLOAT_EQ(doll->GetTransform().LocalScale().x, 1.5f);
    EXPECT_TRUE(doll->IsCustomCtrlModel);

    // Seven numbers: two nodes, the seventh ignored. 1.2 units take 0.15 s without turning; 2 units
    // take 0.25 s, turning towards +z.
    isle->MovePlayer("42", {1.2f, 0, 0, 1.2f, 0, 2, 9}, Record("arrived"));
    // Animation 3 runs while the doll walks and 51 when it stands again. IsCustomCtrlModel is off
    // for the length of the walk and back on at its end.
    EXPECT_EQ(actors->played.back(), 3);
    EXPECT_FALSE(doll->IsCustomCtrlModel);
    EXPECT_TRUE(isle->IsMoving("42"));
    const Vector3 facing = doll->GetTransform().Forward();
    // Walking goes at 8 units a second, so three frames of 0.05 s cover the first leg of 1.2 units
    // exactly.
    runtime.Frames(3, 0.05f);
    ExpectNear(doll->GetTransform().Position(), {1.2f, 0, 0}, 1e-3f);
    ExpectNear(doll->GetTransform().Forward(), facing, 1e-3f);
    // 0.4 s for a leg that needs 0.25 s. The spare time shows that the doll stops at its last node
    // and does not overshoot.
    runtime.Frames(8, 0.05f);
    ExpectNear(doll->GetTransform().Position(), {1.2f, 0, 2}, 1e-3f);
    ExpectNear(doll->GetTransform().Forward(), {0, 0, 1}, 1e-3f);
    EXPECT_EQ(actors->played.back(), 51);
    EXPECT_EQ(calls.back(), "arrived()");
    EXPECT_FALSE(isle->IsMoving("42"));
    EXPECT_TRUE(doll->IsCustomCtrlModel);

    // Fewer than three numbers: over inside the call.
    calls.clear();
    // Two numbers make no complete node, so there is nothing to walk: the callback runs before
    // MovePlayer returns, and no walking animation is started.
    isle->MovePlayer("42", {1, 2}, Record("at once"));
    EXPECT_EQ(calls, (std::vector<std::string>{"at once()"}));
    EXPECT_EQ(actors->played.back(), 51);
    // No doll: the finish first, then the error.
    isle->MovePlayer("7", {1, 0, 0}, Record("nobody"));
    EXPECT_EQ(calls.back(), "nobody()");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "【zuv】找不到PlayerDoll：7"));
}

TEST_F(IsleMapTest, AStoppedOrReplacedMoveNeverFinishes) {
    DollControl* doll = Player("42");
    // Eight units would take a second. The move is replaced after 0.1 s, and its callback must not
    // run then or later.
    isle->MovePlayer("42", {0, 0, 8}, Record("first"));
    runtime.Frames(2, 0.05f);
    // Four units take half a second; the stop comes after 0.15 s, in the middle of the way.
    isle->MovePlayer("42", {-4, 0, 0}, Record("second"));
    runtime.Frames(3, 0.05f);
    isle->StopMove("42");
    // Counted after StopMove, so an animation played by the stop itself is allowed but nothing
    // after it.
    const size_t played = actors->played.size();
    const Vector3 at = doll->ModelObj()->GetTransform().Position();
    // Another full second, long enough for either move to have reached its end had it still been
    // running.
    runtime.Frames(20, 0.05f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(doll->IsCustomCtrlModel);
    EXPECT_EQ(actors->played.size(), played);
    ExpectNear(doll->ModelObj()->GetTransform().Position(), at, 1e-4f);
    isle->StopMove("42");  // nothing running: nothing happens

    // Disabled, the controller moves nothing.
    isle->SetEnabled(false);
    // The callback is dropped as well, unlike a path that is too short, where it runs at once.
    isle->MovePlayer("42", {1, 0, 0}, Record("disabled"));
    EXPECT_FALSE(isle->IsMoving("42"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(IsleMapTest, AnimationsAddressTheDollByItsNumber) {
    Player("42");
    // The id is a number here and text in CreatePlayer; 42 has to find the doll made as "42".
    isle->PlayPlayerAnime(42, 7);
    EXPECT_EQ(actors->played.back(), 7);
    // Pretends that animation 21 is running. With the third argument true it is stopped first and
    // then animation 0 is played; the call before, without that argument, must stop nothing.
    actors->playing = 21;
    isle->PlayPlayerAnime(42, 0, true);
    EXPECT_EQ(actors->stopped, (std::vector<std::optional<int32_t>>{21})) << "a revive stops the death only";
    EXPECT_EQ(actors->played.back(), 0);
    isle->PlayPlayerAnime(5, 7);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Can't find player Doll for id=5"));
    // With a single entry the random choice has one possible result. An empty list must give 0 and
    // not pick from nothing.
    isle->RandomHeightList = {3};
    EXPECT_FLOAT_EQ(RuvuDeRadirevaSceneControl::Lua_GetRandomHeight(), 3);
    isle->RandomHeightList.clear();
    EXPECT_FLOAT_EQ(RuvuDeRadirevaSceneControl::Lua_GetRandomHeight(), 0);
}

// The drag rectangle in camera axes, each drag step kept inside it and to a tenth of its extent.
TEST_F(IsleMapTest, DragsMoveTheLookOffsetWithinTheRectangle) {
    std::vector<std::string> steps;
    isle->OnGesturePanCallback.Add(
        [&](float x, float z) { steps.push_back(std::to_string(x) + "," + std::to_string(z)); });
    // Reads the configuration anew at each call, so the checks see the offset after the latest
    // drag.
    auto offset = [&] { return isle->HeadLook()->m_CameraLookOffset; };
    // Before a bound every step is clamped to nothing.
    isle->OnGesturePan({-100, 0}, false);
    EXPECT_EQ(steps.back(), "0.000000,0.000000");

    // Two x, z pairs in any order: (10, 10) and (0, 0) give a top left of smallest x and largest
    // z, and a bottom right of largest x and smallest z.
    RuvuDeRadirevaSceneControl::Lua_InitSceneBound({10, 10, 0, 0});
    ExpectNear(isle->BoundTopLeft(), {0, 0, 10}, 1e-5f);
    ExpectNear(isle->BoundBottomRight(), {10, 0, 0}, 1e-5f);
    // An odd count cannot be split into pairs. The call throws before the old rectangle is
    // touched, as the next check shows.
    EXPECT_THROW(RuvuDeRadirevaSceneControl::Lua_InitSceneBound({1, 2, 3}), engine::Error);
    ExpectNear(isle->BoundBottomRight(), {10, 0, 0}, 1e-5f);

    // 100 pixels at 0.008 units each make a step of 0.8.
    isle->OnGesturePan({-100, 0}, false);  // the ground follows the finger: the look point goes right
    ExpectNear(offset(), {0.8f, 2, 0}, 1e-4f);
    // 5000 pixels would be 40 units; the limit of 10 / 10 = 1 cuts that down, so the offset goes
    // from 0.8 to 1.8.
    isle->OnGesturePan({-5000, 0}, false);  // never more than a tenth of the 10 units
    ExpectNear(offset(), {1.8f, 2, 0}, 1e-4f);
    isle->OnGesturePan({0, 0}, true);  // begun over the interface: nothing
    // Three steps reported: the clamped one before the bound and the two real drags. The drag over
    // the interface adds none.
    EXPECT_EQ(steps.size(), 3u);

    Handle<Transform> target(&SceneObject::Create("Target")->GetTransform());
    // Following a target throws away what the drags added and returns to the default offset taken
    // from the configuration on enable.
    RuvuDeRadirevaSceneControl::Lua_CameraFollowTarget(target.Get());
    ExpectNear(offset(), {0, 2, 0}, 1e-6f);
}

TEST_F(IsleMapTest, ScriptHandlersAttachInSetsAndTheLastSetDetaches) {
    RuvuDeRadirevaSceneControl::Lua_RegisterGestureEventHandlers(Record("tap1"), Record("pan1"),
                                                                 Record("end1"));
    // Handlers of both sets stay attached and run in order of registration, but the place that
    // remembers a handler for detaching holds just the latest one of its kind.
    RuvuDeRadirevaSceneControl::Lua_RegisterGestureEventHandlers(Record("tap2"), nullptr, Record("end2"));
    isle->OnGestureTap({10, 10}, false);
    isle->OnGesturePan({1, 0}, false);  // a nil drag function left the first one attached
    isle->OnGesturePanComplete({30, 40}, false);
    // The taps hit no object and pass nil. The drag passes 0,0 because no bound has been set, and
    // the drag end passes the screen position.
    EXPECT_EQ(calls, (std::vector<std::string>{"tap1(nil)", "tap2(nil)", "pan1(0,0)", "end1(30,40)",
                                               "end2(30,40)"}));
    calls.clear();
    RuvuDeRadirevaSceneControl::Lua_ClearGestureEventHandlers();
    isle->OnGestureTap({10, 10}, false);
    isle->OnGesturePan({1, 0}, false);
    // The first set's drag end is still attached, but with the flag set for a gesture over the
    // interface it is not called, so it leaves no entry.
    isle->OnGesturePanComplete({1, 2}, true);
    // The slots held the second set's tap and drag end and the first set's drag.
    EXPECT_EQ(calls, (std::vector<std::string>{"tap1(nil)"}));
}

TEST_F(IsleMapTest, OnScreenTestAndPointerAngles) {
    SceneObject* ahead = SceneObject::Create("Ahead");
    ahead->GetTransform().SetPosition({5, 0, 10});
    EXPECT_TRUE(isle->IsInFrustum(&ahead->GetTransform()));
    ahead->GetTransform().SetPosition({500, 0, 10});
    EXPECT_FALSE(isle->IsInFrustum(&ahead->GetTransform()));

    UIManager::GetInst();
    SceneObject* pointer = SceneObject::Create("Pointer");
    SceneObject* arrow = SceneObject::Create("Arrow");
    // The angle is put on the pointer's child, so the check below reads the arrow and not the
    // pointer.
    arrow->GetTransform().SetParent(&pointer->GetTransform(), false);
    struct Case {
        Vector3 at;
        float angle;
    };
    // The camera stands at x 5, y 0, so these points lie to its right, to its left and below it.
    // The arrow's zero direction is down, with positive angles turning towards the right.
    for (const Case& c : {Case{{9, 0, 10}, 90}, Case{{1, 0, 10}, -90}, Case{{5, -4, 10}, 0}}) {
        SCOPED_TRACE(c.angle);
        ahead->GetTransform().SetPosition(c.at);
        isle->SetPointerRot(&ahead->GetTransform(), &pointer->GetTransform());
        // Euler angles come back between 0 and 360, so an expected -90 has to be compared as 270.
        EXPECT_NEAR(arrow->GetTransform().EulerAngles().z, c.angle < 0 ? 360 + c.angle : c.angle, 1e-2f);
    }
}
