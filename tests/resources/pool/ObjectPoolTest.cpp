/*
 * Follows one pool of two copies through a full cycle: filled with inactive copies, handed out
 * first in, first out, extended by a new copy once the queue is empty, and refusing a copy that is
 * already back.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "resources/pool/ObjectPool.h"
#include "support/TestRuntime.h"
#include "shell/DebugLog.h"

using namespace engine;

namespace {

TEST(ObjectPool, SpareInstancesAreReusedOldestFirst) {
    testing_support::TestRuntime rt;
    SceneObject* prefab = SceneObject::Create("Item");
    SceneObject::Create("Child")->GetTransform().SetParent(&prefab->GetTransform(), false);
    SceneObject* parent = SceneObject::Create("Parent");
    ObjectPool pool("Item", prefab, 2, nullptr, true, parent, false);
    ASSERT_EQ(pool.SpareCount(), 2u);
    ASSERT_EQ(parent->GetTransform().ChildCount(), 2);
    // The first child of the parent is the first copy made, and therefore the front of the queue.
    SceneObject* first = &parent->GetTransform().Child(0)->Owner();
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(first->GetTransform().Child(0)->Owner().ActiveSelf()) << "children too, recursively";

    SceneObject* a = pool.Spawn(Vector3(1, 2, 3), Quaternion::identity);
    EXPECT_EQ(a, first);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(a->GetTransform().Child(0)->Owner().ActiveSelf());
    EXPECT_EQ(a->GetTransform().Position(), Vector3(1, 2, 3));
    pool.Spawn(Vector3::zero, Quaternion::identity);
    SceneObject* made = pool.Spawn(Vector3::zero, Quaternion::identity);
    ASSERT_NE(made, nullptr) << "an empty queue makes a new copy";
    EXPECT_EQ(made->GetTransform().Parent(), &parent->GetTransform());
    // Two copies from the fill plus one made on demand.
    EXPECT_EQ(pool.InstanceCount(), 3u);

    EXPECT_TRUE(pool.Unspawn(a));
    EXPECT_FALSE(a->ActiveSelf());
    // The pool's error reaches the capture only with this log switched on. The switch is global,
    // so it is reset right after the check.
    DebugLog::SetEnableState(true, false);
    LogCapture log;
    EXPECT_FALSE(pool.Unspawn(a)) << "already spare";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Object has UnSpawn!Item(Clone)"));
    DebugLog::Reset();
    EXPECT_EQ(pool.SpareCount(), 1u);
    // Only this copy was returned, so it is the one spare left to hand out.
    EXPECT_EQ(pool.Spawn(Vector3::zero, Quaternion::identity), a);
}

}  // namespace
