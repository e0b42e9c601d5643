/*
 * Tests the pool that copies a template and keeps idle copies in a queue. Spawn takes from the
 * front and makes a new copy when no live one is left, while UnSpawn deactivates a copy and puts
 * it at the back. The pool's creation callback fills the fixture's list, so tests can tell new
 * copies from reused ones and know their order. Further tests cover destroyed copies, missing
 * templates and live objects used as templates.
 */
#include "resources/pools/GameObjectPool.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/FakeResourceBundles.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using GameBase::GameObjectPool;

namespace {

class GameObjectPoolTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }

    // The callback captures the fixture, so a pool made here must not outlive the test. It gets
    // the template as a raw pointer; the fixture's shared_ptr is what keeps that asset alive.
    std::unique_ptr<GameObjectPool> Make(int32_t initialCount, bool recursive = false) {
        return std::make_unique<GameObjectPool>(
            "Cell", prefab.get(), initialCount, [this](SceneObject* o) { created.push_back(o); }, recursive,
            parent, false);
    }
    SceneObject* Child(SceneObject* o) { return &o->GetTransform().Child(0)->Owner(); }

    // Members are initialised in this order and destroyed in reverse, so the runtime exists before
    // the parent object is created and lasts longer than the other members.
    testing_support::TestRuntime runtime;
    engine::LogCapture logs;
    std::shared_ptr<engine::JsonAsset> prefab = CellTemplate();
    SceneObject* parent = SceneObject::Create("PoolRoot");
    // Copies in creation order, whether made by the fill or by Spawn. Tests that build several
    // pools clear it first, since the pointers of an earlier pool may be dead.
    std::vector<SceneObject*> created;
};

// The fill runs the creation callback as well, and idle plus used copies add up to the total: 3 +
// 0 = 3.
TEST_F(GameObjectPoolTest, AFilledPoolHoldsInactiveCopiesUnderItsParent) {
    auto pool = Make(3);
    EXPECT_EQ(pool->GetAvailableCount(), 3);
    EXPECT_EQ(pool->GetActiveCount(), 0);
    EXPECT_EQ(pool->GetAllCount(), 3);
    ASSERT_EQ(created.size(), 3u);
    for (SceneObject* o : created) {
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(o->GetTransform().Parent(), &parent->GetTransform());
        EXPECT_EQ(o->GetName(), "Cell(Clone)");
    }
}

TEST_F(GameObjectPoolTest, AnEmptyPoolMakesItsFirstCopyAtTheAskedPose) {
    // A negative count is treated like zero: no copies and no error.
    for (int32_t count : {0, -2}) {
        created.clear();
        auto pool = Make(count);
        EXPECT_EQ(pool->GetAllCount(), 0);
        const Vector3 at{1, 2, 3};
        const Quaternion turn = Quaternion::Euler(0, 90, 0);
        SceneObject* o = pool->Spawn(at, turn);
        ASSERT_NE(o, nullptr);
        // A copy made on demand is reported to the creation callback too, exactly once.
        EXPECT_EQ(created, std::vector<SceneObject*>{o});
        EXPECT_TRUE(o->ActiveSelf());
        EXPECT_EQ(o->GetTransform().Parent(), &parent->GetTransform());
        ExpectNear(o->GetTransform().Position(), at, 1e-5f);
        EXPECT_EQ(pool->GetActiveCount(), 1);
    }
}

// The order of return decides, not the order of creation: b comes back before a, so b goes out
// first the next time.
TEST_F(GameObjectPoolTest, SpawnHandsOutTheCopyIdleLongestFirst) {
    auto pool = Make(2);
    SceneObject* a = created[0];
    SceneObject* b = created[1];
    EXPECT_EQ(pool->Spawn(Vector3{5, 0, 0}, Quaternion::identity), a);
    ExpectNear(a->GetTransform().Position(), (Vector3{5, 0, 0}), 1e-6f);
    EXPECT_EQ(pool->Spawn(Vector3::zero, Quaternion::identity), b);
    EXPECT_TRUE(pool->UnSpawn(b));
    EXPECT_TRUE(pool->UnSpawn(a));
    EXPECT_EQ(pool->GetUnspawnObjects(), (std::vector<SceneObject*>{b, a}));
    EXPECT_EQ(pool->Spawn(Vector3::zero, Quaternion::identity), b);
    EXPECT_EQ(pool->Spawn(Vector3::zero, Quaternion::identity), a);
    EXPECT_EQ(created.size(), 2u);
}

TEST_F(GameObjectPoolTest, ASecondUnSpawnOfOneCopyIsRefused) {
    auto pool = Make(1);
    SceneObject* o = pool->Spawn(Vector3::zero, Quaternion::identity);
    EXPECT_TRUE(pool->UnSpawn(o));
    EXPECT_FALSE(o->ActiveSelf());
    // Accepting it would queue the copy twice, and two later Spawn calls would hand the same
    // object to two users.
    EXPECT_FALSE(pool->UnSpawn(o));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Object has UnSpawn!Cell(Clone)"));
    EXPECT_EQ(pool->GetAvailableCount(), 1);
    // Once handed out again it may come back once more.
    EXPECT_EQ(pool->Spawn(Vector3::zero, Quaternion::identity), o);
    EXPECT_TRUE(pool->UnSpawn(o));
    EXPECT_FALSE(pool->UnSpawn(nullptr));
    EXPECT_EQ(pool->GetAvailableCount(), 1);
}

// UnSpawnAll goes by the copy's own active flag and not by a list of who holds it. With a and b
// out and b hidden, only a is parked and the used count falls from 2 to 1.
TEST_F(GameObjectPoolTest, UnSpawnAllParksTheCopiesWhoseOwnFlagIsOn) {
    auto pool = Make(3);
    SceneObject* a = pool->Spawn(Vector3::zero, Quaternion::identity);
    SceneObject* b = pool->Spawn(Vector3::zero, Quaternion::identity);
    EXPECT_EQ(pool->GetActiveCount(), 2);
    b->SetActive(false);  // its user hid it: it stays in use
    pool->UnSpawnAll();
    EXPECT_EQ(pool->GetActiveCount(), 1);
    EXPECT_EQ(pool->GetUnspawnObjects().back(), a);
    // Once visible again, the copy is found by the next sweep.
    b->SetActive(true);
    pool->UnSpawnAll();
    EXPECT_EQ(pool->GetActiveCount(), 0);
}

TEST_F(GameObjectPoolTest, PrePopulateFillsTheQueueAndMovesReusedCopiesBack) {
    auto pool = Make(2);
    SceneObject* a = created[0];
    SceneObject* b = created[1];
    // The two idle copies are used first and three are made: 2 + 3 = 5. The queue keeps a and b in
    // front.
    pool->PrePopulate(5);
    EXPECT_EQ(pool->GetAvailableCount(), 5);
    EXPECT_EQ(pool->GetAllCount(), 5);
    EXPECT_EQ(created.size(), 5u);
    auto idle = pool->GetUnspawnObjects();
    EXPECT_EQ(idle[0], a);
    EXPECT_EQ(idle[1], b);
    // One idle copy is enough, so nothing is made; a is taken from the front and returned at the
    // back. The queue goes from a, b, and the three new copies to b, the three new copies, and a.
    pool->PrePopulate(1);
    EXPECT_EQ(pool->GetAvailableCount(), 5);
    EXPECT_EQ(pool->GetUnspawnObjects().back(), a);  // reused, moved to the back
    // Zero and negative numbers change nothing.
    pool->PrePopulate(0);
    pool->PrePopulate(-1);
    EXPECT_EQ(pool->GetAllCount(), 5);
    for (SceneObject* o : pool->GetUnspawnObjects())
        EXPECT_FALSE(o->ActiveSelf());
}

// The flag selects when the copies die: at once, or at the end of the frame. The pool's own counts
// drop to zero immediately in both cases.
TEST_F(GameObjectPoolTest, ClearAllDestroysIdleAndUsedCopies) {
    for (bool now : {false, true}) {
        created.clear();
        auto pool = Make(2);
        SceneObject* used = pool->Spawn(Vector3::zero, Quaternion::identity);
        // A handle reads as null once its object is destroyed, whereas the raw pointer would
        // dangle.
        engine::Handle<SceneObject> usedHandle(used);
        engine::Handle<SceneObject> idleHandle(created[1]);
        pool->ClearAll(now);
        EXPECT_EQ(pool->GetAllCount(), 0);
        EXPECT_EQ(pool->GetAvailableCount(), 0);
        // With now == false the object still exists here, although the pool has already forgotten
        // it.
        EXPECT_EQ(usedHandle == nullptr, now);
        runtime.Frame();
        EXPECT_EQ(usedHandle, nullptr);
        EXPECT_EQ(idleHandle, nullptr);
        // ClearAll keeps the template, so the pool can still be used: two copies from the fill
        // plus this one make three.
        SceneObject* fresh = pool->Spawn(Vector3::zero, Quaternion::identity);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(created.size(), 3u);
    }
}

TEST_F(GameObjectPoolTest, RecursiveActivationWakesTheChildrenOfASpawnedCopy) {
    for (bool recursive : {true, false}) {
        created.clear();
        auto pool = Make(1, recursive);
        SceneObject* o = pool->Spawn(Vector3::zero, Quaternion::identity);
        // The child is switched off while the copy is in use, so its flag after the next Spawn
        // shows whether activation reached it. A recursive pool turns it on again; a plain one
        // leaves it as it was.
        Child(o)->SetActive(false);
        pool->UnSpawn(o);
        EXPECT_TRUE(Child(o)->ActiveSelf() == false);  // deactivation never touches descendants
        ASSERT_EQ(pool->Spawn(Vector3::zero, Quaternion::identity), o);
        EXPECT_EQ(Child(o)->ActiveSelf(), recursive) << recursive;
    }
}

// With true only the used copy is visited; with false all three are, and the one taken out keeps
// its place in creation order. A null visitor is accepted.
TEST_F(GameObjectPoolTest, ForEachVisitsInCreationOrder) {
    auto pool = Make(3);
    SceneObject* used = pool->Spawn(Vector3::zero, Quaternion::identity);
    std::vector<SceneObject*> seen;
    GameBase::Excute visit = [&](SceneObject* o) { seen.push_back(o); };
    pool->ForEach(visit, true);
    EXPECT_EQ(seen, std::vector<SceneObject*>{used});
    seen.clear();
    pool->ForEach(visit, false);
    EXPECT_EQ(seen, created);
    pool->ForEach(nullptr, false);
}

// A copy destroyed by other code while idle is passed over: Spawn gives the next live one, or a new
// one, never the dead handle; the dead entry is still counted until ClearAll.
TEST_F(GameObjectPoolTest, SpawnPassesOverIdleCopiesThatDied) {
    // With two copies filled, the dead first is skipped and the second is given, so nothing is
    // made. With one filled, the queue runs out and a new copy follows. Either way the total is 2:
    // one dead, one live.
    struct Case {
        int32_t filled;
        bool expectNew;
    } cases[] = {{2, false}, {1, true}};
    for (const Case& c : cases) {
        created.clear();
        auto pool = Make(c.filled);
        runtime.DestroyNow(created[0]);
        SceneObject* o = pool->Spawn(Vector3::zero, Quaternion::identity);
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->IsDestroyed());
        EXPECT_EQ(created.size(), static_cast<size_t>(c.filled) + (c.expectNew ? 1 : 0));
        EXPECT_EQ(pool->GetAllCount(), static_cast<int32_t>(created.size()));
        // The dead entry has left the queue even though it still counts in the total.
        EXPECT_EQ(pool->GetAvailableCount(), 0);
        // The sweep meets the dead entry, logs an error with the pool's name and carries on, so
        // the live copy is still parked.
        pool->UnSpawnAll();
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[UnSpawnAll]error:Cell"));
        EXPECT_EQ(pool->GetAvailableCount(), 1);
    }
}

// The fill of two is given up with a message, and Spawn returns null with an error, so callers
// have to handle a null result.
TEST_F(GameObjectPoolTest, APoolWithoutATemplateMakesNothing) {
    GameObjectPool pool("Empty", nullptr, 2, nullptr, false, parent, false);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "GameObjectPool null == kObject"));
    EXPECT_EQ(pool.GetAllCount(), 0);
    EXPECT_EQ(pool.Spawn(Vector3::zero, Quaternion::identity), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Spawnnull == kObject AvailableObjects.Count:0"));
    // A template set later serves the next Spawn; copies already made are not touched.
    pool.SetPrefab(prefab.get());
    EXPECT_NE(pool.Spawn(Vector3::zero, Quaternion::identity), nullptr);
    // The pool does not keep its template alive: when the fixture drops the last reference,
    // Prefab() reads null, while the copy already made is still counted.
    prefab.reset();
    EXPECT_EQ(pool.Prefab(), nullptr);
    EXPECT_EQ(pool.GetAllCount(), 1);
}

// The template may be an object in the scene instead of an asset. Its children are copied with it,
// and the original itself is not handed out.
TEST_F(GameObjectPoolTest, ALiveObjectServesAsTemplate) {
    SceneObject* original = SceneObject::Create("Marker");
    SceneObject::Create("Leaf")->GetTransform().SetParent(&original->GetTransform());
    GameObjectPool pool("Marker", original, 1, nullptr, false, parent, false);
    SceneObject* o = pool.Spawn(Vector3::zero, Quaternion::identity);
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o, original);
    EXPECT_EQ(o->GetTransform().ChildCount(), 1);
}

}  // namespace
