/*
 * Checks how list, carousel and joystick components behave when Lua scripts read, write and hand
 * callbacks to them. The fixture puts one of each on a single scene object and publishes them as
 * Lua globals, keeping the C++ pointers so that a test can look at the same component from both
 * sides. Callbacks travel the other way: a script builds a delegate and stores it in a global, and
 * C++ fetches it as a typed function and calls it. Snippets in a test act on the same components,
 * so property values persist from row to row.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/StaticState.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaStack.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "support/ScriptFixture.h"
#include "ui/scroll/EnhancedScrollView.h"
#include "ui/scroll/UIGroupWarpContent.h"
#include "ui/scroll/UIRingWrapContent.h"
#include "ui/scroll/UIWarpContent.h"
#include "ui/widgets/input/CustomJoystick.h"
#include "ui/widgets/input/GestrixForLua.h"

using namespace engine;

namespace {

// A bound state with one list, carousel and joystick of each kind as globals.
class ListWidgetScriptApiTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        WriteMain("function Main() end");
        manager->InitStart();
        SceneObject* holder = SceneObject::Create("Holder");
        holder->Add<RectTransform>();
        warp = holder->Add<UIWarpContent>();
        group = holder->Add<UIGroupWarpContent>();
        ring = holder->Add<UIRingWrapContent>();
        view = holder->Add<EnhancedScrollView>();
        stick = holder->Add<Kestrix::CustomJoystick>();
        Global("warp", warp);
        Global("group", group);
        Global("ring", ring);
        Global("view", view);
        Global("stick", stick);
    }
    // Handlers and other state held per class outlive the components, so they are reset after the
    // script fixture has gone down.
    void TearDown() override {
        ScriptFixture::TearDown();
        StaticState::ResetAll();
    }
    // The pointer is passed as the base Object, yet scripts reach the members of the concrete
    // component through the global.
    void Global(const char* name, Object* o) {
        lua_State* L = manager->State()->L();
        lua::Push(L, o);
        lua_setglobal(L, name);
    }
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }
    // Sig must match the arguments the script's delegate constructor was made for. The value is
    // popped only after the conversion, because the conversion reads it from the top of the stack.
    template <class Sig>
    std::function<Sig> Delegate(const char* global) {
        lua_State* L = manager->State()->L();
        lua_getglobal(L, global);
        auto fn = lua::ToDelegate<Sig>(L, -1);
        lua_pop(L, 1);
        return fn;
    }

    // Borrowed pointers to the components on the holder object; null until SetUp has run, and not
    // to be used after TearDown.
    UIWarpContent* warp = nullptr;
    UIGroupWarpContent* group = nullptr;
    UIRingWrapContent* ring = nullptr;
    EnhancedScrollView* view = nullptr;
    Kestrix::CustomJoystick* stick = nullptr;
};

}  // namespace

TEST_F(ListWidgetScriptApiTest, TheListsDelegateConstructorsBuildCallableDelegates) {
    // Each function appends its own mark to heard, so one string proves both the arguments and the
    // order of the calls. The drag constructor also takes a table, which the function receives as
    // self.
    manager->DoString(R"(
        heard = ""
        local t = {tag = "t"}
        init = UIWarpContent.OnInitializeItem(function(o, i) heard = heard .. "w" .. i end)
        stop = UIWarpContent.OnStopFun(function() heard = heard .. "s" end)
        drag = UIGroupWarpContent.OnStartDragFun(function(self) heard = heard .. self.tag end, t)
        row = UIGroupWarpContent.OnInitializeItem(function(o, g, i, header)
            heard = heard .. g .. i .. tostring(header) end)
        ringInit = UIRingWrapContent.OnInitializeItem(function(o, i) heard = heard .. "r" .. i end)
    )");
    // The null objects are harmless because the script functions ignore that argument. The calls
    // add "w7", "s", "t", "g2true" and "r3", in that order.
    Delegate<void(SceneObject*, int32_t)>("init")(nullptr, 7);
    Delegate<void()>("stop")();
    Delegate<void()>("drag")();
    Delegate<void(SceneObject*, std::string, int32_t, bool)>("row")(nullptr, "g", 2, true);
    Delegate<void(SceneObject*, int32_t)>("ringInit")(nullptr, 3);
    EXPECT_EQ(Eval("heard"), "w7stg2truer3");
    // A number is not accepted where the constructor expects a function: the call raises an error,
    // and pcall turns it into false.
    EXPECT_EQ(Run("return select(1, pcall(UIWarpContent.OnStopFun, 5))"), "false");
}

// The members that read like functions, the write-only flag and the read-back callbacks.
TEST_F(ListWidgetScriptApiTest, MembersAnswerAsTheirKindsSay) {
    // Most rows join two results without a separator, so "39" is maxPerLine 3 followed by
    // viewCount 9, and "804" is a range of 80 followed by partNum 4. Assignments that should fail
    // sit inside a function because pcall needs something to call.
    const struct {
        const char* body;
        const char* expected;
    } cases[] = {
        // A read-only variable, not a function.
        {"return type(warp.GetCurrentScrollPerLineIndex) .. warp.GetCurrentScrollPerLineIndex", "number-1"},
        {"return select(1, pcall(function() warp.GetCurrentScrollPerLineIndex = 3 end))", "false"},
        {"warp.maxPerLine = 3 warp.viewCount = 9 return warp.maxPerLine .. warp.viewCount", "39"},
        {"local f = function() end warp.onStopLua = f local same = warp.onStopLua == f\n"
         "warp.onStopLua = nil return tostring(same) .. tostring(warp.onStopLua)",
         "truenil"},
        {"group.headerHeight = 44 return group.headerHeight", "44"},
        {"ring.ViewItemNum = 6 ring.Radius = 120 return ring.ViewItemNum .. ring.Radius", "6120"},
        // CanSlide is assigned but never read back.
        {"view.CanSlide = true return tostring(view.CanSlide)", "nil"},
        {"local f = function() end view.ClickFunc = f return tostring(view.ClickFunc == f)", "true"},
        {"return SlideType.Left .. SlideType.Down", "03"},
        // The subclass, registered first, still reaches its base's members.
        {"stick.MovementRange = 80 stick.partNum = 4 return stick.MovementRange .. stick.partNum", "804"},
        {"return type(stick.SetCanClick) .. type(Kestrix.SimpleJoystick.SetHideOnReleaseState)",
         "functionfunction"},
        {"return tostring(CustomJoystick) .. tostring(SimpleJoystick)", "nilnil"},
        // The tap handlers are class-wide.
        {"GestrelForLua.AddClick('probe', function() end) GestrelForLua.RemoveClick('probe')\n"
         "return type(GestrelForLua.New())",
         "userdata"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
    // A script reads CanSlide as nil even after setting it, so only the native field can show that
    // the write arrived.
    EXPECT_TRUE(view->canSlide);
    EXPECT_EQ(warp->maxPerLine, 3);
    EXPECT_FLOAT_EQ(stick->MovementRange, 80);
}
