/*
 * Drives UI controls with simulated touches, script code and direct calls, and checks the outcome
 * from both Lua and C++. The fixture starts the script manager before it publishes the controls,
 * because Global needs the manager's live state. From then on both sides work on the same objects,
 * so a member written in a script can be read through the C++ pointer. Where listeners matter,
 * they append to the Lua string heard, which records who ran and in what order.
 */
#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/lua/LuaStack.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "support/ScriptFixture.h"
#include "ui/atlas/UIRuntimeAtlas.h"
#include "ui/helpers/LongPressEventTrigger.h"
#include "ui/holders/UISpriteCollection.h"
#include "ui/scroll/UIDiffSizeWarpContent.h"

using namespace engine;

namespace {

// A bound state and an overlay canvas with an event system, a button, a toggle and a slider,
// each a global of the state.
class UiScriptApiTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        Application::Get().device.screenWidth = 1334;
        Application::Get().device.screenHeight = 750;
        WriteMain("function Main() end");
        manager->InitStart();
        SceneObject* root = SceneObject::Create("Canvas");
        root->Add<Canvas>();
        root->Add<GraphicRaycaster>();
        UiSystem::Current().RunCanvasPass();
        SceneObject* es = SceneObject::Create("EventSystem");
        es->Add<EventSystem>();
        es->Add<InputModule>();
        button = Make<Button>("Ok", root, {300, 300});
        toggle = Make<Toggle>("Sound", root, {600, 300});
        slider = Make<Slider>("Volume", root, {900, 300});
        Global("button", button);
        Global("toggle", toggle);
        Global("slider", slider);
    }
    void TearDown() override {
        ScriptFixture::TearDown();
        Application::Get().Reset();
    }
    // Places the control after parenting it, since the position is in world rather than parent
    // coordinates. On this canvas these match touch coordinates, so Tap({300, 300}) hits the
    // button made at (300, 300).
    template <class C>
    C* Make(const char* name, SceneObject* parent, Vector2 at) {
        SceneObject* o = SceneObject::Create(name);
        auto* r = o->Add<RectTransform>();
        r->SetParent(&parent->GetTransform(), false);
        r->SetSizeDelta({100, 40});
        r->SetPosition({at.x, at.y, 0});
        o->Add<Image>();
        return o->Add<C>();
    }
    void Global(const char* name, Object* o) {
        lua_State* L = manager->State()->L();
        lua::Push(L, o);
        lua_setglobal(L, name);
    }
    // Press and release get a frame each, so that the input module can see the finger down before
    // it is up again.
    void Tap(Vector2 at) {
        input.TouchDown(0, at);
        runtime.Frame();
        input.TouchUp(0);
        runtime.Frame();
        runtime.Frames(20);
    }

    InputSystem input{runtime};
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
};

}  // namespace

TEST_F(UiScriptApiTest, ScriptsListenToTheControlsEventsAndRemoveTheirListeners) {
    manager->DoString(R"(
        heard = ""
        function OnOk() heard = heard .. "a" end
        button.onClick:AddListener(OnOk)
        button.onClick:AddListener(ZarvoEngine.Events.EventAction(function() heard = heard .. "b" end))
        toggle.onValueChanged:AddListener(function(on) heard = heard .. (on and "+" or "-") end)
        slider.onValueChanged:AddListener(function(v) heard = heard .. v end)
    )");
    Tap({300, 300});
    EXPECT_EQ(Eval("heard"), "ab");
    // Removal finds the listener by the function value, which is why OnOk has a global name while
    // the other listeners are anonymous. The EventAction listener stays and adds the second b.
    manager->DoString("button.onClick:RemoveListener(OnOk)");
    Tap({300, 300});
    EXPECT_EQ(Eval("heard"), "abb");
    manager->DoString("button.onClick:RemoveAllListeners()");
    Tap({300, 300});
    EXPECT_EQ(Eval("heard"), "abb");

    Tap({600, 300});
    // The tap turned the toggle on and logged +; the script turns it off and logs -. Raising
    // maxValue leaves the value alone and logs nothing, the first write of 4 logs 4, and the
    // second changes nothing, so no event follows.
    manager->DoString("toggle.isOn = false; slider.maxValue = 10; slider.value = 4; slider.value = 4");
    EXPECT_EQ(Eval("heard"), "abb+-4");
    // A value of 4 in the range 0 to 10 normalizes to 0.4. Adding 0.5 before the floor keeps a
    // float slightly under 4 from reading as 3.
    EXPECT_EQ(Eval("tostring(toggle.isOn) .. ' ' .. math.floor(slider.normalizedValue * 10 + 0.5)"),
              "false 4");
    EXPECT_EQ(Eval("ZarvoEngine.EventSystem.current.currentSelectedGameObject == toggle.sceneObject"),
              "true");
}

TEST_F(UiScriptApiTest, AnEventOfADestroyedControlRefusesCalls) {
    manager->DoString("ev = button.onClick");
    // The script still holds ev when its button goes, so the call has to end in a script error.
    // The fixture's button pointer dangles from here on.
    runtime.DestroyNow(&button->Owner());
    EXPECT_THROW(manager->DoString("ev:AddListener(function() end)"), lua::ScriptError);
}

// The members of the press trigger, the run-time atlas, the page and the variable-size list that
// scripts read and write.
TEST_F(UiScriptApiTest, HelperAtlasAndListMembersAnswerFromScripts) {
    SceneObject* holder = SceneObject::Create("Holder");
    holder->Add<RectTransform>();
    auto* press = holder->Add<LongPressEventTrigger>();
    auto* atlas = holder->Add<UIRuntimeAtlas>();
    auto* collection = holder->Add<UISpriteCollection>();
    auto* list = holder->Add<UIDiffSizeWarpContent>();
    Global("press", press);
    Global("atlas", atlas);
    atlas->Collections.emplace_back(collection);
    Global("list", list);
    // The rows run in order on shared objects, and the checks after the loop rely on the listener,
    // atlas size and list entry they leave behind. Expected strings are joined results: 01true is
    // 0 collections after the empty table, 1 after the restore, and the same element; 1420nil0 is
    // 1 entry, index 4, height 20, no poolCtrl and 0 top entries. The atlas height 256.7 loses its
    // fraction.
    const struct {
        const char* body;
        const char* expected;
    } cases[] = {
        {"press.TimeDelay = 0.5 press.IsRepeat = true return press.TimeDelay .. tostring(press.IsRepeat)",
         "0.5true"},
        {"heard = '' press.OnLongPress:AddListener(function() heard = heard .. 'L' end) return 'ok'", "ok"},
        {"press:OnPointerDown(nil) return 'ignored'", "ignored"},
        {"atlas.Size = Vector2.New(512, 256.7) return atlas.Size.x .. 'x' .. atlas.Size.y", "512x256"},
        {"local c = atlas.Collections atlas.Collections = {} local n = #atlas.Collections atlas.Collections "
         "= c\n"
         "return n .. #atlas.Collections .. tostring(atlas.Collections[1] == c[1])",
         "01true"},
        {"list.lstData = {{index = 4, size = Vector2.New(10, 20)}} local d = list.lstData[1]\n"
         "return #list.lstData .. d.index .. d.size.y .. tostring(d.poolCtrl) .. #list.lstTopData",
         "1420nil0"},
        {"return select(1, pcall(function() list.lstData = {1} end))", "false"},
        {"local a = RuntimeAtlas.Atlas.New(64, 64) a:Clear() a:Clear(true) return tostring(a:AddSprite(nil))",
         "false"},
    };
    // A body holds several statements, so it is wrapped in a function called on the spot, which
    // makes it one expression for Eval.
    for (const auto& c : cases)
        EXPECT_EQ(Eval("(function() " + std::string(c.body) + " end)()"), c.expected) << c.body;
    press->OnLongPress.Invoke();
    EXPECT_EQ(Eval("heard"), "L");
    // Assigning nil leaves the event without listeners; assigning another event copies its own.
    manager->DoString("press.OnLongPress = nil");
    press->OnLongPress.Invoke();
    EXPECT_EQ(Eval("heard"), "L");
    manager->DoString(
        "button.onClick:AddListener(function() heard = heard .. 'B' end) press.OnUp = button.onClick");
    press->OnUp.Invoke();
    EXPECT_EQ(Eval("heard"), "LB");
    EXPECT_EQ(atlas->Size.x, 512);
    // The row that assigned {1} failed without touching the list, so the entry with index 4 is
    // still there.
    ASSERT_EQ(list->lstData.size(), 1u);
    EXPECT_EQ(list->lstData[0].index, 4);
}
