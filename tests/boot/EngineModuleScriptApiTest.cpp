/*
 * Drives engine classes from Lua snippets in a booted client, then checks either the returned text
 * or the C++ objects the snippets changed. Where a script needs a native object, the test creates
 * it, pushes it on the Lua stack and stores it as a global before the first snippet runs. The
 * tween test also advances the runtime by fixed frames, and calls a script function from C++
 * through its delegate. Rows within a test share one state, so changes to static members are put
 * back by the row that makes them.
 */
#include <gtest/gtest.h>

#include "engine/lua/LuaClasses.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/BootedScriptFixture.h"

// The file's test types and helpers, apart from its unit's other files.
namespace engine_module_script_api_test {

// The engine's classes, enumerations and callback constructors that joined the module tree last,
// as scripts of the booted client reach them.
class EngineModuleScriptApiTest : public BootedScriptFixture {};

struct Case {
    const char* body;
    const char* expected;
};

TEST_F(EngineModuleScriptApiTest, ScenesLoadByNameAndRefuseAnUnknownMode) {
    // Built on the fixture's runtime before the first snippet asks for the active scene, and kept
    // alive until the last row has run.
    engine::SceneManager scenes(runtime);
    // The refused LoadScene call has both an unknown scene and an unknown mode; the expected text
    // shows that the mode, 2, is what gets reported.
    const Case cases[] = {
        {"local SM = ZarvoEngine.SceneManagement.SceneManager return SM.GetActiveScene().name", "Untitled"},
        {"local s = ZarvoEngine.SceneManagement.SceneManager.GetActiveScene() return tostring(s.isLoaded) .. "
         "s.rootCount",
         "true0"},
        {"return tostring(ZarvoEngine.SceneManagement.SceneManager.CanLoadScene('Nowhere'))", "false"},
        {"local ok, e = pcall(ZarvoEngine.SceneManagement.SceneManager.LoadScene, 'Nowhere', 2) return e",
         "the scene load mode is 0 (single) or 1 (additive)"},
        {"local f = ZarvoEngine.Events.EventAction_ZarvoEngine_SceneManagement_Scene(function(s) end) return "
         "type(f)",
         "userdata"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

TEST_F(EngineModuleScriptApiTest, CanvasRectTransformAndApplicationFactsReadAndWrite) {
    engine::SceneObject* ui = engine::SceneObject::Create("ui");
    auto* rect = ui->Add<engine::RectTransform>();
    auto* canvas = ui->Add<engine::Canvas>();
    // PushObject leaves the object on top of the stack and lua_setglobal pops it again, so the
    // stack is balanced when the snippets start.
    engine::lua::PushObject(manager->State()->L(), ui);
    lua_setglobal(manager->State()->L(), "ui");
    // Enum members read as plain numbers, so joined results are digits run together: WorldSpace is
    // 2 and the sorting order 4, giving "24". The rect transform has no parent, and its width
    // reads back as the 30 of sizeDelta.
    const Case cases[] = {
        {"local c = ui:GetComponent('Canvas') c.renderMode = ZarvoEngine.RenderMode.WorldSpace "
         "c.sortingOrder = 4 "
         "return c.renderMode .. c.sortingOrder",
         "24"},
        {"local t = ui:GetComponent('RectTransform') t.sizeDelta = Vector2.New(30, 40) t.anchoredPosition = "
         "Vector2.New(1, 2) "
         "return t.rect.width .. ',' .. t.anchoredPosition.y",
         "30,2"},
        {"return tostring(ZarvoEngine.Application.platform == ZarvoEngine.RuntimePlatform.Android)", "true"},
        {"return ZarvoEngine.SystemLanguage.IntToEnum(ZarvoEngine.Application.systemLanguage) == "
         "ZarvoEngine.SystemLanguage.ChineseSimplified",
         "true"},
        {"return ZarvoEngine.TextAnchor.MiddleCenter .. ZarvoEngine.CameraClearFlags.Nothing", "44"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
    // Checks the native components directly, so a value that merely reads back in Lua without
    // reaching C++ would not pass.
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::WorldSpace);
    EXPECT_EQ(rect->SizeDelta(), engine::Vector2(30, 40));
}

// The members that take their object as an argument refuse none (nil, or an object destroyed
// since) with a script error instead of reaching through it.
TEST_F(EngineModuleScriptApiTest, MembersGivenNoObjectRaiseScriptErrors) {
    engine::SceneManager scenes(runtime);
    engine::SceneObject* ui = engine::SceneObject::Create("ui");
    ui->Add<engine::RectTransform>();
    engine::lua::PushObject(manager->State()->L(), ui);
    lua_setglobal(manager->State()->L(), "ui");
    // The functions are fetched from a live object but called with nil in its place, which is why
    // a real scene and rect transform are needed first.
    const Case cases[] = {
        {"local s = ZarvoEngine.SceneManagement.SceneManager.GetActiveScene() "
         "local ok, e = pcall(s.GetRootGameObjects, nil) return e",
         "the scene is none"},
        {"local t = ui:GetComponent('RectTransform') local ok, e = pcall(t.GetWorldCorners, nil) return e",
         "the rect transform is none"},
        {"local t = ui:GetComponent('RectTransform') "
         "local ok, e = pcall(t.SetSizeWithCurrentAnchors, nil, 0, 10) return e",
         "the rect transform is none"},
        {"local t = ui:GetComponent('RectTransform') "
         "local ok, e = pcall(t.SetInsetAndSizeFromParentEdge, nil, 0, 1, 10) return e",
         "the rect transform is none"},
    };
    // Only part of the error text is compared, so a source position around the message does not
    // matter. A call that succeeded would not yield this text and would fail the row.
    for (const Case& c : cases)
        EXPECT_NE(Run(c.body).find(c.expected), std::string::npos) << c.body;
}

TEST_F(EngineModuleScriptApiTest, ScriptsChainTweensAndTheirCallbacksSeeTheTweenAndValue) {
    // Two one-second tweens are appended one after the other, so the sequence counts 2 and lasts 2
    // seconds. The variables stay global because later Eval calls read them after this chunk has
    // ended.
    manager->DoString(R"(
        Motion.Tweening.Tweens.Init()
        a, b, seen = 0, 0, ''
        local T = Motion.Tweening.Tweens
        seq = T.Sequence()
        local first = T.To(function() return a end, function(v) a = v end, 10, 1)
        seq:Append(first)
        seq:Append(T.To(function() return b end, function(v) b = v end, 4, 1))
        kind = tostring(first.endValue) .. ' ' .. seq.count .. ' ' .. seq.duration
        cb = System.Action_Motion_Tweening_Tween_float(function(t, v) seen = seen .. v .. ':' .. t.duration end)
    )");
    EXPECT_EQ(Eval("kind"), "10 2 2");
    // Five frames of 0.1 s reach 0.5 s, halfway through the first tween: a is 5 and b has not
    // started. Ten more reach 1.5 s, so a has ended at 10 and b is halfway to 4. Two decimals hide
    // the rounding of summed float steps.
    runtime.Frames(5, 0.1f);
    EXPECT_EQ(Eval("string.format('%.2f,%.2f', a, b)"), "5.00,0.00");
    runtime.Frames(10, 0.1f);
    EXPECT_EQ(Eval("string.format('%.2f,%.2f', a, b)"), "10.00,2.00");
    lua_State* L = manager->State()->L();
    lua_getglobal(L, "cb");
    auto callback = engine::lua::Stack<std::function<void(engine::Tween*, float)>>::Check(L, -1);
    lua_pop(L, 1);
    // The variable holds the tween while its raw pointer is passed to the script. Its duration of
    // 3 is what the callback appends after the value, giving "1.5:3".
    auto plain = engine::TweenRunner::Current().DelayedCall(3, nullptr);
    callback(plain.get(), 1.5f);
    EXPECT_EQ(Eval("seen"), "1.5:3");
}

TEST_F(EngineModuleScriptApiTest, ClassesOfStaticMembersAreReadAndWrittenOnTheirTables) {
    // Setting timeScale to math.huge leaves the earlier 2 in place. Time reads 0 because this test
    // runs no frame, AllLayers is -1 because every bit is set, and Time.New is nil because the
    // class offers no constructor.
    const Case cases[] = {
        {"local T = ZarvoEngine.Time T.timeScale = 0.5 local s = T.timeScale T.timeScale = 1 return s",
         "0.5"},
        {"local T = ZarvoEngine.Time T.timeScale = 2 T.timeScale = math.huge local s = T.timeScale "
         "T.timeScale = 1 "
         "return s .. ' ' .. T.time",
         "2 0"},
        {"return ZarvoEngine.Input.touchCount .. ',' .. ZarvoEngine.Physics.AllLayers", "0,-1"},
        {"local P = ZarvoEngine.Physics2D P.queriesHitTriggers = false local q = P.queriesHitTriggers "
         "P.queriesHitTriggers = true return tostring(q)",
         "false"},
        {"return type(ZarvoEngine.DebugDraw.DrawLine) .. type(ZarvoEngine.Time.New)", "functionnil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

}  // namespace engine_module_script_api_test
