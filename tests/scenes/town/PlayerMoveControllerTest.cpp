/*
 * Walks dolls over a navigation mesh, one simulated frame at a time, and checks where they come to
 * rest and which callbacks fire on the way. Own builds the controller under test and wires its
 * callbacks to append short strings to log. A test then gives an order such as GotoTarget, runs
 * frames and compares Take with the entries expected, in order. Take also empties the log, so a
 * test that leaves one out finds the older entries in its next comparison. The last test replaces
 * the fixture's floor with a mesh baked from the demo town's scene file.
 */
#include "scenes/town/PlayerMoveController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/io/Files.h"
#include "engine/math/Matrix4x4.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/TownFixture.h"
#include "support/MathExpect.h"
#include "tools/packer/NavMeshBaker.h"

using namespace engine;

namespace {

class PlayerMoveControllerTest : public TownFixture {
  protected:
    // The own player as a scene controller sets it up: stopping distance 3.
    PlayerMoveController& Own(const Vector3& at) {
        DollControl* doll = WalkingDoll("OwnPlayer", at);
        auto* move = doll->Owner().Add<PlayerMoveController>();
        move->Init();
        move->SetIsOwePlayer(true, true, true);
        move->SetPlayerSpeed(3.5f, 8);
        move->SetStopDistance(3);
        // A walk to a bare point passes no object and logs "start -"; a walk to an object logs its
        // name, as in "start PF_Well".
        move->StartMoveFunc = [this](PlayerMoveController*, const Vector3&, SceneObject* target) {
            log.push_back(std::string("start ") + (target ? target->GetName() : "-"));
        };
        move->StopMoveFunc = [this](PlayerMoveController*, const Vector3&, SceneObject* target) {
            log.push_back(std::string("stop ") + (target ? target->GetName() : "-"));
        };
        move->EnterAreaFunc = [this](Collider* c) { log.push_back("enter " + c->GetName()); };
        move->ExitAreaFunc = [this](Collider* c) { log.push_back("exit " + c->GetName()); };
        move->StayAreaFunc = [this](Collider* c, bool front) {
            log.push_back("stay " + c->GetName() + (front ? " front" : " behind"));
        };
        // The doll has lived through one frame before a test sees it. Tests that need exact
        // distances read its position back instead of relying on the one they passed in.
        runtime.Frame();
        return *move;
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // Height is dropped, so a target above the mesh is measured on the ground: (0, 5, 0) and (3,
    // 0, 4) are 5 apart.
    float Horizontal(const Vector3& a, const Vector3& b) {
        return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }

    std::vector<std::string> log;
};

}  // namespace

TEST_F(PlayerMoveControllerTest, TheDollWalksToATappedPointAndStopsAtItsDistance) {
    PlayerMoveController& own = Own({-10, 0, 0});
    ASSERT_TRUE(own.NavAgent());
    EXPECT_EQ(own.NavAgent()->angularSpeed, 1000);
    EXPECT_FLOAT_EQ(own.NavAgent()->radius, 0.01f);

    // Starts as true so that the check after the call proves GotoTarget writes the flag even when
    // the walk has only begun.
    bool arrived = true;
    ASSERT_TRUE(own.GotoTarget({8, 3, 0}, true, arrived)) << "the point is taken to the mesh below it";
    EXPECT_FALSE(arrived);
    runtime.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"start -"}));
    EXPECT_TRUE(own.IsAutoGoto());
    EXPECT_EQ(actors->played.back(), PlayerMoveController::kAnimWalk);
    int frames = 0;
    // Stops at the first entry of any kind. About 15 units at 3.5 per second take a little over 4
    // s, and the cap of 600 frames (20 s) makes a walk that never ends fail the next check instead
    // of hanging the test.
    while (log.empty() && frames < 600) {
        runtime.Frame(1 / 30.0f);
        ++frames;
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"stop -"}));
    EXPECT_FALSE(own.IsAutoGoto());
    EXPECT_EQ(actors->played.back(), PlayerMoveController::kAnimIdle);
    const Vector3 at = own.GetTransform().Position();
    EXPECT_NEAR(Horizontal(at, {8, 0, 0}), 3.0f, 0.3f) << "it stops at its stopping distance";
    runtime.Frames(10);
    EXPECT_TRUE(log.empty()) << "the end is reported once";
}

// The stopping distance is 3, yet 3.4 units still count as reached and 3.6 start a walk, so the
// limit lies a little above the stopping distance. The case along z shows that the direction makes
// no difference.
TEST_F(PlayerMoveControllerTest, APointWithinTheStoppingDistanceCountsAsReached) {
    PlayerMoveController& own = Own({0, 0, 0});
    const Vector3 at = own.GetTransform().Position();
    struct Case {
        Vector3 point;
        bool walks;
    };
    const Case cases[] = {
        {{3.4f, 0, 0}, false},
        {{0, 0, 3.4f}, false},
        {{3.6f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        bool arrived = false;
        const bool walks = own.GotoTarget(at + c.point, false, arrived);
        EXPECT_EQ(walks, c.walks) << c.point.x << " " << c.point.z;
        EXPECT_EQ(arrived, !c.walks);
        // No frame has run since the call. A point already reached logs its stop inside GotoTarget
        // itself, while a walk that begins has logged nothing yet, because its start entry comes
        // with a later frame.
        EXPECT_EQ(Take(), c.walks ? std::vector<std::string>{} : std::vector<std::string>{"stop -"});
        // Ends the walk of the last case, so that the check below the loop begins without an order
        // in progress.
        own.StopWalk();
    }
    // Far above, horizontally close: reached.
    bool arrived = false;
    // The point is about 50 units away in space but only 1 along the ground, so it counts as
    // reached only if height is ignored.
    EXPECT_FALSE(own.GotoTarget(at + Vector3{1, 50, 0}, false, arrived));
    EXPECT_TRUE(arrived);
}

TEST_F(PlayerMoveControllerTest, WalkingToAnObjectReportsItAtBothEnds) {
    PlayerMoveController& own = Own({-10, 0, 0});
    SceneObject* well = SceneObject::Create("PF_Well");
    well->GetTransform().SetPosition({0, 0, 5});
    ASSERT_TRUE(own.GotoTargetObj(well, true));
    // 400 frames are over 13 s for a walk of roughly 8 units, so the comparison also shows that
    // nothing more is logged after the stop.
    runtime.Frames(400, 1 / 30.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"start PF_Well", "stop PF_Well"}));
}

TEST_F(PlayerMoveControllerTest, ATriggerAreaIsEnteredAndLeft) {
    PlayerMoveController& own = Own({-10, 0, 0});
    SceneObject* area = SceneObject::Create("Area_Fountain");
    area->GetTransform().SetPosition({0, 1, 0});
    auto* box = area->Add<BoxCollider>();
    // Centred on x = 0, the box spans x from -1 to 1. The walk to x = 13 ends near x = 10, well
    // clear of it, so the exit has to come before the stop.
    box->SetSize({2, 4, 6});
    box->SetTrigger(true);
    ASSERT_TRUE(own.GotoTarget({13, 0, 0}, true));
    // Only neighbouring repeats are merged. An entry logged in several frames running counts once,
    // but an area entered a second time would still show up and fail the comparison.
    std::vector<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        runtime.Frame(1 / 30.0f);
        for (std::string& s : Take())
            if (seen.empty() || seen.back() != s) seen.push_back(s);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"start -", "enter Area_Fountain", "exit Area_Fountain", "stop -"}));
}

// This node hangs under EventRootNode and yields stay entries with a side; the free-standing area
// of the previous test yields only enter and exit.
TEST_F(PlayerMoveControllerTest, AnEventNodeReportsEachSideOnceAndItsOwnModelNever) {
    PlayerMoveController& own = Own({0, 0, 0});
    SceneObject* root = SceneObject::Create("EventRootNode");
    SceneObject* node = SceneObject::Create("Event_01");
    node->GetTransform().SetParent(&root->GetTransform(), false);
    auto* box = node->Add<BoxCollider>();
    // Reaching 10 units to each side, the box holds the player at both placements below, 3 units
    // from its centre. Moving the node therefore changes the side and causes no exit or second
    // enter.
    box->SetSize({20, 4, 20});
    box->SetTrigger(true);
    // The node faces +z; the player stands 59 degrees off that axis, then 61.
    const Vector3 at = own.GetTransform().Position();
    // Sets the node so that the player lies r units from it, at the given angle from its +z axis.
    // For 59 degrees the player is at about (2.57, 0, 1.55) as seen from the node. The cosine
    // there is 0.515 and at 61 degrees 0.485, so the two calls fall on either side of 0.5.
    auto place = [&](float degrees) {
        const float r = 3;
        const float a = degrees * Mathf::Deg2Rad;
        node->GetTransform().SetPosition(at - Vector3{std::sin(a) * r, 0, std::cos(a) * r});
    };
    place(59);
    // Twenty frames inside the box give a single stay entry: it is logged when the side is first
    // known and again when it changes, not in each frame.
    runtime.Frames(20);
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter Event_01", "stay Event_01 front"}));
    place(61);
    runtime.Frames(20);
    EXPECT_EQ(Take(), (std::vector<std::string>{"stay Event_01 behind"}));

    // A trigger on the player's own model is never reported.
    SceneObject* model = own.PlayerDoll()->ModelObj();
    ASSERT_TRUE(model);
    SceneObject* part = SceneObject::Create("Hitbox");
    part->GetTransform().SetParent(&model->GetTransform(), false);
    auto* own_box = part->Add<BoxCollider>();
    own_box->SetTrigger(true);
    // The player is still inside Event_01 as well, so the empty log also shows that an unchanged
    // side stays silent.
    runtime.Frames(5);
    EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(PlayerMoveControllerTest, TheListenerFollowsTheOwnPlayerOnly) {
    PlayerMoveController& own = Own({-10, 0, 0});
    DollControl* otherDoll = WalkingDoll("OtherPlayer_4_1", {10, 0, 0});
    // SetIsOwePlayer is not called on this controller, so it counts as somebody else's player and
    // must leave the listener alone.
    auto* other = otherDoll->Owner().Add<PlayerMoveController>();
    other->Init();
    ASSERT_TRUE(own.GotoTarget({5, 0, 0}, true));
    ASSERT_TRUE(other->GotoTarget({10, 0, 10}, true));
    for (int i = 0; i < 60; ++i) {
        runtime.Frame(1 / 30.0f);
        // At 3.5 units per second a frame of 1/30 s moves the doll about 0.117, so the limit of
        // 0.15 below allows a lag of one step but not of two.
        ASSERT_FALSE(listener->positions.empty());
        // Placed in the update, before the agents step: within one step of where it stands.
        EXPECT_LT(Vector3::Distance(listener->positions.back(), own.GetTransform().Position()), 0.15f);
    }
    EXPECT_EQ(listener->cameraModuleMode, false)
        << "the own player takes the listener from the camera module";
    // Two seconds at full speed would bring it from x = -10 to about -3; the bound leaves room for
    // getting up to speed.
    EXPECT_GT(own.GetTransform().Position().x, -7.0f) << "it walked";
    // The own player walks along z = 0 and the other one towards z = 10, so a larger z could only
    // come from following the wrong doll.
    for (const Vector3& p : listener->positions)
        EXPECT_LT(p.z, 0.5f) << "never where the other player walks";
}

TEST_F(PlayerMoveControllerTest, TheJoystickSteersAtFullSpeedAndWaitsForAnAutomaticWalk) {
    PlayerMoveController& own = Own({0, 0, 0});
    own.IsJoyStickMode = true;
    // The test keeps its own pointers to the registered axes and moves the stick by writing value;
    // the vertical axis stays at 0 throughout.
    auto h = std::make_shared<VirtualAxis>("Horizontal");
    auto v = std::make_shared<VirtualAxis>("Vertical");
    VirtualInput::Register(h);
    VirtualInput::Register(v);
    h->value = 0.09f;  // squared length at most 0.01: nothing
    runtime.Frames(5);
    EXPECT_FALSE(own.IsJoystickMoving());
    h->value = 0.105f;  // 0.011: full speed
    const Vector3 before = own.GetTransform().Position();
    // One second of frames. The stick is pushed by barely a tenth, yet the doll covers about 3.5
    // units: beyond the dead zone the stick gives the direction and not the speed.
    runtime.Frames(30, 1 / 30.0f);
    EXPECT_TRUE(own.IsJoystickMoving());
    EXPECT_NEAR(own.GetTransform().Position().x - before.x, 3.5f, 0.6f) << "full agent speed for a second";
    EXPECT_TRUE(log.empty()) << "a joystick move reports no start";
    h->value = 0;
    runtime.Frames(5);
    EXPECT_FALSE(own.IsJoystickMoving());
    EXPECT_EQ(Take(), (std::vector<std::string>{"stop -"})) << "released, the arrival check ends the move";

    // During an automatic walk the stick is ignored while it may not take over.
    ASSERT_TRUE(own.GotoTarget(own.GetTransform().Position() + Vector3{0, 0, 8}, true));
    runtime.Frame();
    EXPECT_TRUE(own.IsAutoGoto());
    h->value = 1;
    runtime.Frames(5);
    EXPECT_FALSE(own.IsJoystickMoving());
    // The flag works against the reading its name suggests: while it is true the stick waits for
    // the automatic walk, and setting it to false lets the stick take over at once.
    own.IsCanJoyStickUntilAutoGoto = false;
    runtime.Frame();
    EXPECT_TRUE(own.IsJoystickMoving());
}

TEST_F(PlayerMoveControllerTest, HeadWordsLastTheirFullSecondShowTime) {
    PlayerMoveController& own = Own({0, 0, 0});
    own.SetPlayerHeadWord("hello", 2, true, false, 0, 0.1f);
    runtime.Frames(30, 0.05f);  // 1.5 s
    own.SetPlayerHeadWord("again", 2, true, false, 0, 0.1f);
    runtime.Frames(30, 0.05f);  // 3 s: the first expiry would have run
    ASSERT_TRUE(own.BubbleHeadWord());
    // The second word was set at 1.5 s for 2 s, so it is due at 3.5 s. These frames bring the
    // clock from 3.0 to 3.6 s.
    runtime.Frames(12, 0.05f);
    EXPECT_FALSE(own.BubbleHeadWord()) << "gone after the second show time";
    // Counts the components on the object itself, which would also catch a bubble left over from
    // the first word that BubbleHeadWord no longer returns.
    EXPECT_EQ(own.Owner().GetAll<BubbleInfo>().size(), 0u);
}

TEST_F(PlayerMoveControllerTest, SetStopDistanceNeedsALiveAgent) {
    PlayerMoveController& own = Own({0, 0, 0});
    own.NavAgent()->SetEnabled(false);
    // A distance set while the agent is disabled is dropped and not applied later, so the 3 from
    // Own survives. Callers have to set it again once the agent is enabled.
    own.SetStopDistance(1);
    own.NavAgent()->SetEnabled(true);
    runtime.Frame();
    EXPECT_FLOAT_EQ(own.NavAgent()->stoppingDistance, 3) << "kept nothing";
}

TEST_F(PlayerMoveControllerTest, APetFollowsItsMasterToItsStoppingDistance) {
    PlayerMoveController& own = Own({-10, 0, 0});
    DollControl* petDoll = WalkingDoll("Pet_1", {-12, 0, -2});
    auto* pet = petDoll->Owner().Add<PlayerMoveController>();
    pet->Init();
    // Faster than its master's 3.5, so that the pet can catch up while both are moving.
    pet->SetPlayerSpeed(6, 20);
    pet->SetStopDistance(2);
    pet->SetPetTarget(&own.GetTransform());
    ASSERT_TRUE(own.GotoTarget({10, 0, 5}, true));
    // Ten seconds are enough for the master's walk of about 18 units, so the distance is measured
    // with the master at rest; 2.6 is the pet's stopping distance plus some slack.
    runtime.Frames(300, 1 / 30.0f);
    EXPECT_LT(Vector3::Distance(pet->GetTransform().Position(), own.GetTransform().Position()), 2.6f);
    EXPECT_FALSE(pet->IsOwnPlayer());
    // Without a target the pet stays where it stands.
    pet->SetPetTarget(nullptr);
    const Vector3 at = pet->GetTransform().Position();
    ASSERT_TRUE(own.GotoTarget({-10, 0, -5}, true));
    // The master covers up to 7 units in these 2 s, so a pet that still followed would have to
    // leave its place by far more than 0.3.
    runtime.Frames(60, 1 / 30.0f);
    EXPECT_LT(Vector3::Distance(pet->GetTransform().Position(), at), 0.3f);
}

// However the agent comes to rest, a walk ends: it is reported, and the automatic walk is over.
TEST_F(PlayerMoveControllerTest, EveryWalkOnTheFloorEndsWithItsReport) {
    PlayerMoveController& own = Own({0, 0, 0});
    const Vector3 home = own.GetTransform().Position();
    // Even the shortest distance, 4.1, lies beyond the range that counts as reached with the
    // largest stop, 3, so each combination really starts a walk.
    const float distances[] = {4.1f, 7.3f, 12.9f};
    const float stops[] = {3, 1, 0.25f};
    int walks = 0;
    for (float stop : stops) {
        own.SetStopDistance(stop);
        for (int degrees = 0; degrees < 360; degrees += 30)
            for (float distance : distances) {
                SCOPED_TRACE(testing::Message()
                             << degrees << " degrees, " << distance << " units, stop " << stop);
                // Each walk starts from the same spot, so the error of one ending does not carry
                // over into the next distance.
                ASSERT_TRUE(own.NavAgent()->Warp(home));
                const float a = static_cast<float>(degrees) * Mathf::Deg2Rad;
                const Vector3 target = home + Vector3{std::sin(a), 0, std::cos(a)} * distance;
                ASSERT_TRUE(own.GotoTarget(target, true));
                int frames = 0;
                // Waits for both signs of an ending, the second log entry and the cleared flag,
                // because either could come without the other if a walk ended badly.
                while ((log.size() < 2 || own.IsAutoGoto()) && frames < 600) {
                    runtime.Frame(1 / 30.0f);
                    ++frames;
                }
                EXPECT_EQ(Take(), (std::vector<std::string>{"start -", "stop -"}));
                EXPECT_FALSE(own.IsAutoGoto());
                EXPECT_NEAR(Horizontal(own.GetTransform().Position(), target), stop, 0.3f);
                ++walks;
            }
    }
    // 3 stopping distances, 12 headings and 3 lengths.
    EXPECT_EQ(walks, 108);
}

// The demo town as the packer bakes it: the own player walks from its birth point to every
// object of the town's "SceneObjs" in turn (and its trigger areas). A walk that starts ends with its
// report; one that cannot start (the holders at the fountain's centre, which no path reaches) is
// refused at once.
TEST_F(PlayerMoveControllerTest, EveryWalkToAnObjectOfTheDemoTownEnds) {
    auto text =
        files::ReadText(std::string(CLIENT_SOURCE_DIR) + "/content/scenes_town.vbdl/Scenes_Town.scene.json");
    ASSERT_TRUE(text);
    std::vector<TemplateNode> roots;
    std::string why;
    ASSERT_TRUE(ParseSceneRoots(nlohmann::json::parse(*text), roots, &why)) << why;
    const SceneNavDescription nav = DescribeSceneNavigation(roots);
    auto data = BakeNavMesh(nav.geometry, nav.settings, why);
    ASSERT_TRUE(data) << why;
    // Left in place, this floor would still offer paths of its own, and the walks would say
    // nothing about the town's mesh.
    runtime.DestroyNow(runtime.FindActive("navigation"));  // the fixture's floor
    ASSERT_TRUE(SceneObject::Create("town navigation")->Add<NavMeshSurface>()->SetData(*data));

    // The town's objects where the scene puts them.
    std::vector<SceneObject*> spots;
    // The lambda receives itself as self, since it cannot refer to its own name. Each level
    // multiplies the parent's matrix from the left: without rotation or scale, a child at (0, 0,
    // 2) under a parent at (5, 0, 0) lands at (5, 0, 2). The objects made are flat and carry only
    // a name and a position.
    auto place = [&](auto& self, const TemplateNode& node, const Matrix4x4& parent) -> void {
        const Matrix4x4 world = parent * Matrix4x4::TRS(node.position, node.rotation, node.scale);
        SceneObject* spot = SceneObject::Create(node.name);
        spot->GetTransform().SetPosition(world.MultiplyPoint3x4(Vector3::zero));
        spots.push_back(spot);
        for (const TemplateNode& child : node.children)
            self(self, child, world);
    };
    for (const TemplateNode& root : roots)
        if (root.name == "SceneObjs" || root.name == "Triggers")
            for (const TemplateNode& child : root.children)
                place(place, child, Matrix4x4::identity);
    auto born =
        std::find_if(spots.begin(), spots.end(), [](SceneObject* o) { return o->GetName() == "PF_Born"; });
    ASSERT_NE(born, spots.end());

    PlayerMoveController& own = Own((*born)->GetTransform().Position());
    int walks = 0;
    // The doll is not put back between goals, so each walk begins where the previous one ended and
    // the order of the scene's nodes decides the routes.
    for (SceneObject* spot : spots) {
        SCOPED_TRACE(spot->GetName());
        bool arrived = false;
        const std::string stop = "stop " + spot->GetName();
        if (!own.GotoTargetObj(spot, true, arrived)) {
            // A refusal has two forms. Already close enough, the call sets arrived and logs the
            // stop at once; with no path, arrived stays false and nothing is logged.
            EXPECT_EQ(Take(), arrived ? std::vector<std::string>{stop} : std::vector<std::string>{});
            continue;
        }
        int frames = 0;
        while ((log.size() < 2 || own.IsAutoGoto()) && frames < 900) {
            runtime.Frame(1 / 30.0f);
            ++frames;
        }
        EXPECT_EQ(Take(), (std::vector<std::string>{"start " + spot->GetName(), stop}));
        EXPECT_FALSE(own.IsAutoGoto());
        ++walks;
    }
    // Refused goals skip the counter, so a mesh on which hardly anything could be reached would
    // pass the loop; this lower bound catches it.
    EXPECT_GE(walks, 8);
}
