/*
 * Binds recording script functions to buttons, toggles and sliders through a LuaBehaviour, raises
 * the control events by hand and compares the exact order of the resulting calls. Handlers, click
 * sounds, the fake audio manager and the AfterTrigger hook write to one Lua table, which the tests
 * read and empty as they go, so an expectation covers what happened since the last look. Time is
 * part of the input: runtime.Frame moves the clock that throttles and long presses depend on, so
 * the frame steps between events decide which calls get through.
 */
#include <gtest/gtest.h>

#include "engine/lua/LuaClasses.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "script/ui/LuaBehaviour.h"
#include "script/ui/SoundEffects.h"
#include "shell/files/SoundID.h"
#include "shell/timers/DelayLuaFun.h"
#include "support/ScriptHostFixture.h"
#include "ui/helpers/LongPressEventTrigger.h"

using ClientFramework::LuaBehaviour;

namespace {

// The audio manager: its sounds go into the scripts' record of calls.
class FakeAudio : public engine::Component, public ClientFramework::ISoundEffects {
  public:
    // Goes through the static pointer below, which SetUp must fill before a sound is played. Id 7
    // leaves the entry SE7.
    void PlaySE(int32_t id) override { lua->DoString("calls[#calls + 1] = 'SE" + std::to_string(id) + "'"); }
    inline static LuaManager* lua = nullptr;
};

// Holds one panel with the behaviour under test and three controls on objects of their own. The
// controls are not children of the panel, so they stay alive when it is destroyed.
class LuaBehaviourBindingTest : public testing_support::ScriptHostFixture {
  protected:
    // The start-up registers the recording audio manager as "AudioMgr".
    void BeforeStartUp() override {
        ManagerFactories::Install("AudioMgr", ManagerFactoryOf<FakeAudio>("FakeAudio"));
    }
    void SetUp() override {
        // Has to run first, as the manager and the runtime used below come from the base fixture.
        ScriptHostFixture::SetUp();
        FakeAudio::lua = manager;
        // Every handler writes what it got: objects by name, tables by tag.
        Lua("calls = {} S = {tag = 'S'} D = {tag = 'D'}\n"
            "local function text(v)\n"
            "  if type(v) == 'table' then return v.tag end\n"
            "  if type(v) == 'userdata' then return v.name end\n"
            "  return tostring(v)\n"
            "end\n"
            "function Recorder(name)\n"
            "  return function(...)\n"
            "    local t = {}\n"
            "    for i = 1, select('#', ...) do t[i] = text((select(i, ...))) end\n"
            "    calls[#calls + 1] = name .. '(' .. table.concat(t, ',') .. ')'\n"
            "  end\n"
            "end\n"
            "fn = Recorder('fn') fn2 = Recorder('fn2')\n"
            "Audio = {PressButtonSound = function() calls[#calls + 1] = 'sound' end}\n"
            "function After(go) calls[#calls + 1] = 'after(' .. go.name .. ')' end");
        panel = engine::SceneObject::Create("Panel");
        behaviour = panel->Add<LuaBehaviour>();
        Global("b", behaviour);
        // After gets the object of the control that fired, so a handled event leaves an
        // after(name) entry behind the handler's own.
        Lua("b.AfterTrigger = After");
        button = Control<engine::Button>("Btn");
        toggle = Control<engine::Toggle>("Tog");
        slider = Control<engine::Slider>("Sl");
        // Past the shared cool-down of a fresh start.
        runtime.Frame(0.5f);
    }
    // Pooled wrappers keep their own last call across bindings (and these tests' runtimes).
    void FreshToggleWrapper() {
        // Call it after AddClick, because a rebinding may take a different wrapper from the pool.
        // Without a binding for the toggle it does nothing.
        if (auto fun = behaviour->ClickFunOf(&toggle->Owner())) fun->lastCallTime = 0;
    }
    // Publishes the scene object, not the component, under its own name: scripts bind by object,
    // while the tests keep the component to raise its events.
    template <class T>
    T* Control(const char* name) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        Global(name, o);
        return o->Add<T>();
    }
    // PushObject leaves the wrapped object on top of the Lua stack and lua_setglobal pops it, so
    // the stack ends at the height it had.
    template <class T>
    void Global(const char* name, T* object) {
        lua_State* L = manager->State()->L();
        engine::lua::PushObject(L, object);
        lua_setglobal(L, name);
    }
    // The calls recorded since the last look.
    std::string Take() {
        // A second call without events in between gives an empty string, which is how the tests
        // show that nothing was called.
        std::string s = Eval("table.concat(calls, ' ')");
        Lua("calls = {}");
        return s;
    }
    std::string Error(const std::string& chunk) {
        // On failure pcall returns false and the message, and select(2, ...) keeps the message. A
        // chunk that succeeds has no second value.
        return Eval("select(2, pcall(function() " + chunk + " end))");
    }
    void Click() { button->onClick.Invoke(); }
    // A quarter of a second is enough for a throttled binding to answer again: the tests below see
    // events dropped after 0.15 s and accepted after 0.25 s.
    void Later() { runtime.Frame(0.25f); }

    engine::SceneObject* panel = nullptr;
    LuaBehaviour* behaviour = nullptr;
    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Slider* slider = nullptr;
};

}  // namespace

// A boolean in last place is the throttle switch and is not passed on; tables before it are passed
// as the first argument and as data. With "fn, S, D, false" a button calls fn(S,Btn,D) and a
// toggle fn(S,Tog,D,true), the new state coming last. The sound comes before the handler on a
// button and after it on a toggle.
TEST_F(LuaBehaviourBindingTest, TheClickFormIsChosenByCountThenByTheLastArgumentsType) {
    struct Case {
        const char* args;
        const char* onButton;
        const char* onToggle;
    } cases[] = {
        {"fn", "sound fn(Btn) after(Btn)", "fn(Tog,true) sound after(Tog)"},
        {"fn, false", "sound fn(Btn) after(Btn)", "fn(Tog,true) sound after(Tog)"},
        {"fn, S", "sound fn(S,Btn) after(Btn)", "fn(S,Tog,true) sound after(Tog)"},
        {"fn, S, D", "sound fn(S,Btn,D) after(Btn)", "fn(S,Tog,D,true) sound after(Tog)"},
        {"fn, S, true", "sound fn(S,Btn) after(Btn)", "fn(S,Tog,true) sound after(Tog)"},
        {"fn, S, D, false", "sound fn(S,Btn,D) after(Btn)", "fn(S,Tog,D,true) sound after(Tog)"},
    };
    for (const Case& c : cases) {
        Lua(std::string("b:AddClick(Btn, ") + c.args + ") b:AddClick(Tog, " + c.args + ")");
        FreshToggleWrapper();
        Click();
        EXPECT_EQ(Take(), c.onButton) << c.args;
        // No time has passed since the click, yet the throttled forms answer here too, so the
        // toggle is not held back by the cool-down the button has just started.
        toggle->onValueChanged.Invoke(true);
        EXPECT_EQ(Take(), c.onToggle) << c.args;
        // Lets the shared cool-down run out, or the next case's throttled click would be dropped.
        Later();
    }
    // These fit no form: the function is absent, a number stands where a table or a boolean
    // belongs, or there is one argument too many.
    for (const char* bad : {"b:AddClick(Btn)", "b:AddClick(Btn, fn, 1)", "b:AddClick(Btn, fn, S, 1)",
                            "b:AddClick(Btn, fn, S, D, true, 1)"})
        EXPECT_EQ(Error(bad), "invalid arguments to method: ClientFramework.LuaBehaviour.AddClick") << bad;
}

TEST_F(LuaBehaviourBindingTest, AThrottledClickInsideTheSharedCoolDownIsDroppedWhole) {
    engine::SceneObject* other = engine::SceneObject::Create("Free");
    Global("Free", other);
    auto* free = other->Add<engine::Button>();
    Lua("b:AddClick(Btn, fn) b:AddClick(Free, fn2, false)");
    Click();
    // Comes in the same frame as the first click, so it leaves no sound, no handler call and no
    // after entry.
    Click();
    EXPECT_EQ(Take(), "sound fn(Btn) after(Btn)");
    // An unthrottled binding is never dropped, and it restarts the shared cool-down.
    free->onClick.Invoke();
    free->onClick.Invoke();
    EXPECT_EQ(Take(), "sound fn2(Free) after(Free) sound fn2(Free) after(Free)");
    // The free click at 0.1 s restarts the cool-down. The throttled click at 0.25 s is then only
    // 0.15 s behind it and is dropped; the one at 0.35 s is 0.25 s behind and passes.
    runtime.Frame(0.1f);
    free->onClick.Invoke();
    runtime.Frame(0.15f);
    Click();
    EXPECT_EQ(Take(), "sound fn2(Free) after(Free)");
    runtime.Frame(0.1f);
    Click();
    EXPECT_EQ(Take(), "sound fn(Btn) after(Btn)");
}

TEST_F(LuaBehaviourBindingTest, ASecondChangeOfAThrottledToggleSoonAfterCallsNothing) {
    Lua("b:AddClick(Tog, fn)");
    FreshToggleWrapper();
    toggle->onValueChanged.Invoke(true);
    runtime.Frame(0.15f);
    toggle->onValueChanged.Invoke(false);
    EXPECT_EQ(Take(), "fn(Tog,true) sound after(Tog)");
    // This change comes 0.25 s after the accepted one but only 0.1 s after the dropped one. It
    // passes, so a dropped change does not restart the cool-down.
    runtime.Frame(0.1f);
    toggle->onValueChanged.Invoke(false);
    EXPECT_EQ(Take(), "fn(Tog,false) sound after(Tog)");
}

TEST_F(LuaBehaviourBindingTest, RebindingReplacesTheListenerAndReleasesTheFirstFunction) {
    Lua("b:AddClick(Btn, fn)");
    // Taken before the rebinding, since afterwards the lookup leads to the new function. Holding
    // it here lets the test ask whether the script function was released.
    auto first = behaviour->ClickFunOf(&button->Owner())->luaFunc;
    Lua("b:AddClick(Btn, fn2)");
    EXPECT_FALSE(first->IsAlive());
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    Click();
    EXPECT_EQ(Take(), "sound fn2(Btn) after(Btn)");
    // An absent function leaves the binding as it was.
    Lua("b:AddClick(Btn, nil) b:AddClick(nil, fn) b:AddLongClick(Btn, 1, nil) b:AddLongClick(Btn, 1, nil, "
        "nil, nil, D)\n"
        "b:AddLongClick(nil, 1, fn)");
    EXPECT_EQ(behaviour->ClickFunCount(), 1u);
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    // A long-press binding adds this component to its object, so its absence shows that the calls
    // without a function stopped before touching the button.
    EXPECT_EQ(button->Owner().Get<LongPressEventTrigger>(), nullptr);
}

TEST_F(LuaBehaviourBindingTest, AnObjectWithoutAControlKeepsAWrapperUntilRemoved) {
    engine::SceneObject* plain = engine::SceneObject::Create("Plain");
    Global("Plain", plain);
    // The pool is shared by all behaviours, so the test compares with the count found here and not
    // with zero.
    const int32_t active = DelayLuaFun::Pool().ActiveCount();
    Lua("b:AddClick(Plain, fn)");
    EXPECT_EQ(behaviour->ClickFunCount(), 1u);
    EXPECT_EQ(DelayLuaFun::Pool().ActiveCount(), active + 1);
    Lua("b:RemoveClick(Plain) b:RemoveClick(nil)");
    EXPECT_EQ(behaviour->ClickFunCount(), 0u);
    EXPECT_EQ(DelayLuaFun::Pool().ActiveCount(), active);
}

TEST_F(LuaBehaviourBindingTest, ClearClickDetachesItsListenersSoARecycledWrapperIsNeverReached) {
    Lua("b:AddClick(Btn, fn) b:AddValueChange(Sl, fn)");
    behaviour->ClearClick();
    // ClearClick covers value-change bindings as well as clicks, so the slider must lose its
    // listener too.
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    EXPECT_EQ(slider->onValueChanged.ListenerCount(), 0u);
    // The pool hands the released wrapper to another binding.
    engine::SceneObject* otherPanel = engine::SceneObject::Create("Other");
    Global("b2", otherPanel->Add<LuaBehaviour>());
    engine::SceneObject* otherButton = engine::SceneObject::Create("Btn2");
    Global("Btn2", otherButton);
    otherButton->Add<engine::Button>();
    Lua("b2:AddClick(Btn2, fn2)");
    // Had the old listener stayed on Btn, this click would run the binding that now uses the
    // wrapper, and fn2 would appear in the record.
    Click();
    slider->onValueChanged.Invoke(0.5f);
    EXPECT_EQ(Take(), "");
}

TEST_F(LuaBehaviourBindingTest, TeardownReleasesTheBindingsOfControlsThatOutliveThePanel) {
    Lua("Panel = {OnDestroy = function() calls[#calls + 1] = 'OnDestroy' end}\n"
        "b:AddClick(Btn, fn) b:AddLongClick(Tog, 1, fn) b:AddValueChange(Sl, fn)");
    // OnDestroy is found through the global table Panel, which has the object's name. The bindings
    // are let go in the same call, before the controls are used again.
    runtime.DestroyNow(panel);
    EXPECT_EQ(Take(), "OnDestroy");
    Click();
    slider->onValueChanged.Invoke(1.0f);
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    // The trigger component stays on the toggle; only the behaviour's listener is taken off it.
    EXPECT_EQ(toggle->Owner().Get<LongPressEventTrigger>()->OnLongPress.ListenerCount(), 0u);
}

TEST_F(LuaBehaviourBindingTest, ASliderPlaysTheClickSoundAtEveryChange) {
    Lua("b:AddValueChange(Sl, fn)");
    auto first = behaviour->ValueChangeFunOf(&slider->Owner());
    Lua("b:AddValueChange(Sl, fn2)");
    EXPECT_FALSE(first->IsAlive());
    EXPECT_EQ(slider->onValueChanged.ListenerCount(), 1u);
    // Two changes without a frame between them both reach the handler, so this binding has no
    // cool-down. The values 0.5 and 0.25 are exact in binary and print without rounding.
    slider->onValueChanged.Invoke(0.5f);
    slider->onValueChanged.Invoke(0.25f);
    EXPECT_EQ(Take(), "sound fn2(Sl,0.5) after(Sl) sound fn2(Sl,0.25) after(Sl)");
    Lua("b:RemoveValueChange(Sl)");
    EXPECT_EQ(behaviour->ValueChangeFunCount(), 0u);
    // The text nil would mean that no error was raised. The wording of the message is left open.
    EXPECT_NE(Error("b:RemoveValueChange(nil)"), "nil");
}

TEST_F(LuaBehaviourBindingTest, ASoundIdPlaysThroughTheAudioManager) {
    // With this component on the button, its id goes to PlaySE and the script's PressButtonSound
    // is not called.
    button->Owner().Add<SoundID>()->soundID = 7;
    Lua("b:AddClick(Btn, fn)");
    Click();
    EXPECT_EQ(Take(), "SE7 fn(Btn) after(Btn)");
}

TEST_F(LuaBehaviourBindingTest, TheNativeClickReplacesTheButtonsListenersAndPlays201WithoutASoundId) {
    Lua("b:AddClick(Btn, fn)");
    std::vector<engine::SceneObject*> got;
    behaviour->AddClick(&button->Owner(), [&](engine::SceneObject* go) { got.push_back(go); });
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    // The script binding's wrapper stays until removed.
    EXPECT_EQ(behaviour->ClickFunCount(), 1u);
    Click();
    Click();  // never throttled
    EXPECT_EQ(got.size(), 2u);
    // The native callback writes to got, so only the sound and the hook show up here. The missing
    // fn entry proves that the script listener is gone although its wrapper is still counted.
    EXPECT_EQ(Take(), "SE201 after(Btn) SE201 after(Btn)");
    // No button: nothing is stored or attached.
    behaviour->AddClick(&slider->Owner(), [&](engine::SceneObject* go) { got.push_back(go); });
    EXPECT_EQ(slider->onValueChanged.ListenerCount(), 0u);
}

namespace {
// Presses and releases the long-press trigger of a control.
struct Finger {
    LongPressEventTrigger& trigger;
    // One event object serves down, up and exit, so a flag set by one call is still there for the
    // next.
    engine::PointerEventData data;
    void Down() { trigger.OnPointerDown(data); }
    void Up(bool dragging = false) {
        // Written at each release, so a drag in one press does not carry over to the release of
        // the next.
        data.dragging = dragging;
        trigger.OnPointerUp(data);
    }
};
}  // namespace

TEST_F(LuaBehaviourBindingTest, ARepeatingLongPressFiresAtTheDelayThenAfterEachIntervalAndReleasesOnce) {
    Lua("long = Recorder('long') click = Recorder('click') up = Recorder('up')\n"
        "b:AddClick(Btn, fn) b:AddLongClick(Btn, 0.45, 0.25, long, click, up, D)");
    // The long-press binding takes the click listener off the button, which is why the plain click
    // at the end is silent.
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    auto* trigger = button->Owner().Get<LongPressEventTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsRepeat);
    runtime.Frame(0.1f);
    Finger finger{*trigger, engine::PointerEventData()};
    finger.Down();
    // Four frames make 0.4 s, still short of the 0.45 s delay; the fifth reaches 0.5 s and fires.
    runtime.Frames(4, 0.1f);
    EXPECT_EQ(Take(), "");  // this form hears no press-down
    runtime.Frame(0.1f);
    EXPECT_EQ(Take(), "long(Btn,D) after(Btn)");
    // The interval counts from the frame that fired, not from the exact delay: 0.5 + 0.25 = 0.75,
    // so 0.6 s and 0.7 s stay silent and 0.8 s fires.
    runtime.Frames(2, 0.1f);
    EXPECT_EQ(Take(), "");
    runtime.Frame(0.1f);
    EXPECT_EQ(Take(), "long(Btn,D) after(Btn)");
    // The long press has already fired, so the release calls up without click.
    finger.Up();
    EXPECT_EQ(Take(), "up(Btn,D) after(Btn)");
    Click();
    EXPECT_EQ(Take(), "");
}

// In this form the functions are long press, click, press-down and release, followed by the data.
// The press-down is nil here.
TEST_F(LuaBehaviourBindingTest, AShortPressCallsTheClickThenTheReleaseAndALongOneOnlyTheRelease) {
    Lua("long = Recorder('long') click = Recorder('click') up = Recorder('up')\n"
        "b:AddLongClick(Btn, 0.45, long, click, nil, up, D)");
    auto* trigger = button->Owner().Get<LongPressEventTrigger>();
    Finger finger{*trigger, engine::PointerEventData()};
    runtime.Frame(0.1f);
    finger.Down();
    EXPECT_EQ(Take(), "after(Btn)");  // a press-down without its function still raises AfterTrigger
    runtime.Frame(0.1f);
    // The press lasted 0.1 s, below the 0.45 s delay, so it counts as a click, and click runs
    // before up.
    finger.Up();
    EXPECT_EQ(Take(), "click(Btn,D) after(Btn) up(Btn,D) after(Btn)");
    Later();
    finger.Down();
    // The press is held for 0.6 s and fires once. Without an interval argument there is no repeat,
    // and the release no longer counts as a click.
    runtime.Frames(6, 0.1f);
    finger.Up();
    EXPECT_EQ(Take(), "after(Btn) long(Btn,D) after(Btn) up(Btn,D) after(Btn)");
    Later();
    finger.Down();
    finger.Up(true);  // a drag is no short press
    EXPECT_EQ(Take(), "after(Btn) up(Btn,D) after(Btn)");
    Later();
    finger.Down();
    trigger->OnPointerExit(finger.data);  // leaving cancels the press without events
    // Runs well past the delay to show that the cancelled press does not fire late.
    runtime.Frames(6, 0.1f);
    EXPECT_EQ(Take(), "after(Btn)");
    // Four functions and a throttle switch: no data is passed.
    Lua("b:AddLongClick(Btn, 0.45, long, click, nil, up, false)");
    // With the switch off, two whole presses in the same frame are both answered, each with three
    // after entries.
    finger.Down();
    finger.Up();
    finger.Down();
    finger.Up();
    EXPECT_EQ(Take(),
              "after(Btn) click(Btn) after(Btn) up(Btn) after(Btn) after(Btn) click(Btn) after(Btn) up(Btn) "
              "after(Btn)");
    EXPECT_EQ(Error("b:AddLongClick(Btn, 0.5)"),
              "invalid arguments to method: ClientFramework.LuaBehaviour.AddLongClick");
}
