/*
 * Checks the isle interface's pointer pool and its forwarding of cell scrolls to a script
 * function. Set-up wires the control's three references while its host is inactive, then activates
 * it, and the pool is there from then on. The tests take and return pointers through the control,
 * or fire the scroll view's event directly.
 */
#include "scenes/map/UIIsleCtrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/pools/GameObjectPool.h"
#include "support/RecordingScriptFunction.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// The isle interface as its layout brings it: a parent, a pointer template scaled 2, a scroll view.
class UIIsleCtrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        parent = SceneObject::Create("Pointers");
        prefab = SceneObject::Create("Pointer");
        // A scale other than 1 shows that pooled copies get their own scale and do not keep the
        // template's.
        prefab->GetTransform().SetLocalScale({2, 2, 2});
        prefab->SetActive(false);
        scroll = SceneObject::Create("Cells")->Add<ScrollRect>();
        SceneObject* host = SceneObject::Create("UI_Isle");
        // Activation comes last, so the control finds its references set when it builds the pool.
        host->SetActive(false);
        ctrl = host->Add<UIIsleCtrl>();
        ctrl->_pointerParent.Reset(parent);
        ctrl->_pointerPrefab.Reset(prefab);
        ctrl->_cellScroll.Reset(scroll);
        host->SetActive(true);
    }
    void TearDown() override {
        runtime.DestroyAllRoots();
        testing_support::ResetShellState();
    }
    // Declared first, so it is destroyed after the other members.
    testing_support::TestRuntime runtime;
    LogCapture logs;
    SceneObject* parent = nullptr;
    SceneObject* prefab = nullptr;
    ScrollRect* scroll = nullptr;
    UIIsleCtrl* ctrl = nullptr;
};

}  // namespace

TEST_F(UIIsleCtrlTest, PointersComeFromThePoolOldestFirstAndGoBackOnce) {
    ASSERT_NE(ctrl->PointerPool(), nullptr);
    // The pool starts with two inactive copies, already under the parent.
    ASSERT_EQ(parent->GetTransform().ChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SceneObject* made = &parent->GetTransform().Child(i)->Owner();
        EXPECT_FALSE(made->ActiveSelf());
        EXPECT_FLOAT_EQ(made->GetTransform().LocalScale().x, 1);
    }
    SceneObject* first = ctrl->GetPointer();
    SceneObject* second = ctrl->GetPointer();
    EXPECT_EQ(first, &parent->GetTransform().Child(0)->Owner());
    EXPECT_EQ(second, &parent->GetTransform().Child(1)->Owner());
    // Moved off the origin so that the last check can tell whether reuse resets the position.
    first->GetTransform().SetPosition({5, 6, 0});
    // Both ready copies are out, so this call makes a new one and the total rises from 2 to 3.
    SceneObject* third = ctrl->GetPointer();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_FLOAT_EQ(third->GetTransform().LocalScale().y, 1);
    EXPECT_EQ(ctrl->PointerPool()->GetAllCount(), 3);

    ctrl->ReleasePointer(first);
    EXPECT_FALSE(first->ActiveSelf());
    // A second release must only log an error: the available count stays 1, otherwise one pointer
    // could be handed out twice.
    ctrl->ReleasePointer(first);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Object has UnSpawn!"));
    EXPECT_EQ(ctrl->PointerPool()->GetAvailableCount(), 1);
    EXPECT_EQ(ctrl->GetPointer(), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FLOAT_EQ(first->GetTransform().Position().x, 0);
}

TEST_F(UIIsleCtrlTest, EachScrollOfTheCellViewCallsTheScripts) {
    // No script function is set yet, so this scroll must pass quietly; only the two later ones are
    // recorded, each without arguments.
    scroll->onValueChanged.Invoke(Vector2(0, 0.5f));
    std::vector<std::string> calls;
    ctrl->CellScrolledAction = testing_support::RecordingScriptFunction::Make("scrolled", calls);
    scroll->onValueChanged.Invoke(Vector2(0, 0.4f));
    scroll->onValueChanged.Invoke(Vector2(0, 0.3f));
    EXPECT_EQ(calls, (std::vector<std::string>{"scrolled()", "scrolled()"}));
}
