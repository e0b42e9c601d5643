/*
 * Drives the tween and drag components from Lua and checks the outcome from both sides: Eval reads
 * script values back as text, and the card's components are also read directly in C++. The fixture
 * starts the script manager and publishes one scene object as the global card, which the test
 * scripts attach components to. Tweens advance when a test runs frames on the runtime, so the
 * expected values follow from the frame lengths.
 */
#include "boot/ClientBoot.h"
#include "engine/lua/LuaStack.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "support/ScriptFixture.h"
#include "tween/drag/MyDragObject.h"
#include "tween/tweens/uTweenShake.h"
#include "tween/tweens/uTweenValues.h"

using namespace engine;

namespace {

class TweenScriptApiTest : public ScriptFixture {
  protected:
    // Component types are registered and the main script is written before the manager starts. The
    // global comes last, since it goes into the Lua state the manager holds.
    void SetUp() override {
        ScriptFixture::SetUp();
        boot::RegisterComponentTypes();
        WriteMain("function Main() end");
        manager->InitStart();
        card = SceneObject::Create("card");
        card->Add<RectTransform>();
        lua_State* L = manager->State()->L();
        lua::Push(L, card);
        lua_setglobal(L, "card");
    }
    void TearDown() override {
        TweenDefaults::Reset();
        ScriptFixture::TearDown();
    }
    SceneObject* card = nullptr;
};

}  // namespace

TEST_F(TweenScriptApiTest, TheDragObjectIsReachedThroughItsModuleAndCallsScriptFunctions) {
    EXPECT_EQ(Eval("MyDragObject"), "nil");
    manager->DoString(R"(
        drag = card:AddComponent("MyDragObject")
        got = {}
        drag.StartFuncParam1 = "first"
        drag.StartDragFunc = function(p) got[#got + 1] = p end
        drag.DragUpFunc = function(v) dropped = v end
        drag.DropGoBackTime = 2
    )");
    auto* drag = card->Get<Brenlow::MyDragObject>();
    ASSERT_TRUE(drag);
    EXPECT_EQ(Eval("drag.DropGoBackTime"), "2");
    EXPECT_EQ(Eval("drag.StartFuncParam1"), "first");
    EXPECT_EQ(Eval("type(drag.DragUpFunc)"), "function");
    PointerEventData data;
    drag->OnBeginDrag(data);
    drag->OnEndDrag(data);
    EXPECT_EQ(Eval("got[1]"), "first");
    // No OnDrag came between begin and end, so the drop position passed to DragUpFunc still has
    // height 0.
    EXPECT_EQ(Eval("dropped.y"), "0");
    manager->DoString("drag.isTrigger = true; drag:OnEnable()");
    EXPECT_FALSE(drag->isTrigger);
    // The binding does not take a number for a boolean: the assignment raises a Lua error instead
    // of counting 1 as true.
    manager->DoString("ok, err = pcall(function() drag.isTrigger = 1 end)");
    EXPECT_EQ(Eval("ok"), "false");
}

TEST_F(TweenScriptApiTest, TweenComponentsStartFromScripts) {
    // The second Begin leaves out the delay, and no overload takes four arguments. The Bezier
    // point at 0.5 weighs its three points by 0.25, 0.5 and 0.25, so y is 0.5 * 2 = 1.
    manager->DoString(R"(
        local t = Brenlow.uTweenFloat.Begin(card, 0, 10, 1, 0)
        t.onUpdate = function() last = t.value end
        seen = t.duration
        ok, err = pcall(function() Brenlow.uTweenFloat.Begin(card, 0, 10, 1) end)
        shake = Brenlow.uTweenShake.Begin(card, Vector3.New(1, 0, 0))
        shake:SetShakeType(2)
        ease = Brenlow.EaseType.linear
        quad = Brenlow.uTweenBezier.GetBezierPoint(0.5, Vector3.New(0, 0, 0), Vector3.New(1, 2, 0), Vector3.New(2, 0, 0))
    )");
    EXPECT_EQ(Eval("seen"), "1");
    EXPECT_EQ(Eval("ok"), "false");
    EXPECT_EQ(Eval("err"), "no overload for method takes '4' arguments");
    EXPECT_EQ(Eval("ease"), "22");
    EXPECT_EQ(Eval("quad.y"), "1");
    EXPECT_EQ(card->Get<Brenlow::uTweenShake>()->shakeType, 2);
    // With no delay, the first frame advances the one-second tween twice by 0.25, and half of the
    // way from 0 to 10 is 5.
    runtime.Frame(0.25f);
    EXPECT_EQ(Eval("last"), "5");  // the start step and the frame's step
    manager->DoString("ok2, err2 = pcall(function() Brenlow.uTweenAlpha.Begin(nil, 0, 1) end)");
    EXPECT_EQ(Eval("ok2"), "false");
}

TEST_F(TweenScriptApiTest, ThePackagesTweensRunFromScripts) {
    manager->DoString(R"(
        local T = Motion.Tweening
        T.Tweens.Init()
        value = 0
        tween = T.Tweens.To(function() return value end, function(v) value = v end, 4, 1)
        tween:SetLoops(2, T.LoopType.Yoyo)
        tween:OnComplete(function() done = true end)
        move = T.TweenShortcuts.LocalMoveTo(card.transform, Vector3.New(2, 0, 0), 0.5)
        called = 0
        T.Tweens.DelayedCall(0.25, function() called = called + 1 end)
    )");
    runtime.Frame(0.5f);
    EXPECT_EQ(Eval("value"), "2");
    EXPECT_EQ(Eval("called"), "1");
    EXPECT_FLOAT_EQ(card->GetTransform().LocalPosition().x, 2);
    // Three more frames bring the total to 2 s, two loops of 1 s. Yoyo runs the second one
    // backwards, so value climbs to 4 and is back at 0 when the tween completes and stops being
    // active.
    runtime.Frames(3, 0.5f);
    EXPECT_EQ(Eval("value"), "0");
    EXPECT_EQ(Eval("done"), "true");
    EXPECT_EQ(Eval("tween:IsActive()"), "false");
    EXPECT_EQ(Eval("Motion.Tweening.Ease.OutBounce"), "29");
}
