/*
 * Exercises the transform hierarchy through its public calls: reparenting with and without keeping
 * the world pose, sibling order, activation and callbacks, and change tracking. Each test builds a
 * small tree of named objects in a fresh runtime, changes one node and then reads the effect on
 * that node, its children or its scene. Expected values are worked out by hand, and computed
 * floats are compared within a tolerance. Many checks depend on the state left by the lines before
 * them, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

struct ParentWatcher : Component {
    int parentChanges = 0, childrenChanges = 0;
    void OnParentChanged() override { ++parentChanges; }
    void OnChildrenChanged() override { ++childrenChanges; }
};

class TransformTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for every test, so sibling indices and scene roots start
    // afresh with this runtime.
    testing_support::TestRuntime rt;
    Transform& Make(const char* name) { return SceneObject::Create(name)->GetTransform(); }
};

}  // namespace

TEST_F(TransformTest, SetParentKeepsWorldPoseUnderARotatedScaledParent) {
    Transform& parent = Make("parent");
    parent.SetPosition({1, 2, 3});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child");
    child.SetPosition({5, 0, 0});
    child.SetRotation(Quaternion::Euler(10, 20, 30));
    child.SetLocalScale({4, 6, 8});

    child.SetParent(&parent, true);
    ExpectNear(child.Position(), {5, 0, 0}, 1e-4f);
    ExpectSameRotation(child.Rotation(), Quaternion::Euler(10, 20, 30), 1e-3f);
    ExpectNear(child.LossyScale(), {4, 6, 8}, 1e-4f);
    // The world scale survives because the local scale is divided by the parent's: (4,6,8) / 2 =
    // (2,3,4).
    ExpectNear(child.LocalScale(), {2, 3, 4}, 1e-5f);
    // World (5,0,0) seen from a parent at (1,2,3) turned 90° about y (+z to +x) and scaled 2:
    // the offset (4,-2,-3) turned back is (3,-2,4), halved (1.5,-1,2).
    ExpectNear(child.LocalPosition(), {1.5f, -1, 2}, 1e-4f);
    ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition(), 1e-4f);
    ExpectNear(parent.TransformPoint(child.LocalPosition()), child.Position(), 1e-4f);
    // A direction is only rotated and keeps its length, while the vector on the next line also
    // takes the parent's scale of 2.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0}, 1e-5f);
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0}, 1e-5f);

    Transform& other = Make("other");
    child.SetParent(&other, false);
    ExpectNear(child.LocalPosition(), {1.5f, -1, 2}, 1e-4f);
    // Keeping local values moves the object.
    ExpectNear(child.Position(), {1.5f, -1, 2}, 1e-4f);
}

TEST_F(TransformTest, SiblingOrderAndHierarchyQueries) {
    Transform& root = Make("root");
    Transform& a = Make("a");
    Transform& b = Make("b");
    Transform& c = Make("c");
    for (Transform* t : {&a, &b, &c})
        t->SetParent(&root);
    EXPECT_EQ(root.ChildCount(), 3);
    // The order goes from a, b, c to c, a, b, which puts a at index 1.
    c.SetAsFirstSibling();
    EXPECT_EQ(root.Child(0), &c);
    EXPECT_EQ(a.SiblingIndex(), 1);
    a.SetAsLastSibling();
    EXPECT_EQ(root.Child(2), &a);
    // An index past the end is clamped to the last place: c, b, a becomes c, a, b, with b at 2.
    b.SetSiblingIndex(99);
    EXPECT_EQ(b.SiblingIndex(), 2);
    EXPECT_EQ(&b.Root(), &root);
    EXPECT_TRUE(b.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(b));

    // The capture has to exist before the refused call, or the error line would be missed.
    LogCapture log;
    root.SetParent(&b);
    EXPECT_EQ(root.Parent(), nullptr) << "a parent cannot become its descendant's child";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));

    Transform& other = Make("other");
    // Since a, b and c are children by now, root is the one other scene root and holds index 0.
    EXPECT_EQ(other.SiblingIndex(), 1) << "roots are ordered within their scene";
    other.SetAsFirstSibling();
    EXPECT_EQ(rt.ActiveScene().Roots().front(), &other.Owner());
}

TEST_F(TransformTest, ReparentingMovesActivationAndNotifies) {
    Transform& parent = Make("parent");
    Transform& child = Make("child");
    auto* pw = parent.Owner().Add<ParentWatcher>();
    auto* cw = child.Owner().Add<ParentWatcher>();
    // Switching the parent off first means the child turns inactive purely by being attached; its
    // own flag stays true, so detaching it later makes it active again.
    parent.Owner().SetActive(false);
    child.SetParent(&parent);
    EXPECT_FALSE(child.Owner().ActiveInHierarchy());
    EXPECT_TRUE(child.Owner().ActiveSelf());
    // Both callbacks arrive although the two objects are inactive in the hierarchy after the move.
    EXPECT_EQ(cw->parentChanges, 1);
    EXPECT_EQ(pw->childrenChanges, 1);
    child.SetParent(nullptr);
    EXPECT_TRUE(child.Owner().ActiveInHierarchy());
    EXPECT_EQ(child.Owner().GetScene(), &rt.ActiveScene());
}

TEST_F(TransformTest, ChangedFlagFollowsAncestors) {
    Transform& parent = Make("parent");
    Transform& child = Make("child");
    child.SetParent(&parent);
    // The flag stays set until the caller clears it, so traces of the setup must go before the
    // move under test.
    parent.hasChanged = child.hasChanged = false;
    parent.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(child.hasChanged);
    child.hasChanged = false;
    child.SetLocalScale({2, 2, 2});
    EXPECT_TRUE(child.hasChanged);
    ExpectNear(child.Forward(), {0, 0, 1}, 1e-6f);
    child.SetForward({1, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0}, 1e-5f);
    ExpectNear(child.Right(), {0, 0, -1}, 1e-5f);  // left-handed, y up
}

// A whole placement at once: the values as the three setters leave them, one change for each
// transform of the subtree (one stamp each, not three), the matrices both ways renewed, and a
// placement equal to the present one no change at all.
TEST_F(TransformTest, APlacementAtOnceIsOneChangeAndNoneWhenTheSame) {
    Transform& root = Make("root");
    Transform& a = Make("a");
    Transform& b = Make("b");
    a.SetParent(&root, false);
    b.SetParent(&a, false);
    root.SetLocalScale({2, 2, 2});
    const Vector3 p(1, 2, 3), s(0.5f, 1, 2);
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Vector3 before = b.Position();
    ExpectNear(b.WorldToLocalMatrix().MultiplyPoint3x4(before), {0, 0, 0}, 1e-5f);  // kept, then renewed
    // Read after the parenting and scaling above, so that the difference counts the placement
    // alone.
    const uint64_t epoch = Transform::PlacementEpoch();
    a.SetLocalPlacement(p, q, s);
    EXPECT_EQ(Transform::PlacementEpoch() - epoch, 2u) << "a and b, once each";
    EXPECT_EQ(a.LocalPosition(), p);
    EXPECT_EQ(a.LocalScale(), s);
    ExpectSameRotation(a.LocalRotation(), q, 1e-6f);
    // With b at a's origin and root scaled by 2, both sides come to (2,4,6).
    ExpectNear(b.Position(), root.TransformPoint(p), 1e-5f);
    EXPECT_FALSE(b.Position() == before);
    ExpectNear(b.WorldToLocalMatrix().MultiplyPoint3x4(b.Position()), {0, 0, 0}, 1e-5f);

    a.hasChanged = b.hasChanged = false;
    const uint64_t stamp = b.PlacementStamp();
    a.SetLocalPlacement(p, q, s);
    EXPECT_FALSE(a.hasChanged);
    EXPECT_FALSE(b.hasChanged);
    EXPECT_EQ(b.PlacementStamp(), stamp);
    // Just the z scale differs, 3 instead of 2, yet that is enough to mark the child b, whose own
    // local values did not change.
    a.SetLocalPlacement(p, q, {0.5f, 1, 3});
    EXPECT_TRUE(b.hasChanged);
}
