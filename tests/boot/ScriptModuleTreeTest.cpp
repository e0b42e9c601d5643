// The module tree against the list of names scripts are promised: the tree's order, then the
// running binder's state walked module by module. A name missing, placed in another module, of
// another kind, or registered without being on the list fails. Names another part of the client
// still has to fill are listed by WaitingScriptNames(): they hold their place in the tree and are
// reported as waiting, not as present.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "boot/ScriptModuleTree.h"
#include "engine/lua/LuaRaw.h"
#include "support/BootedScriptFixture.h"

namespace {

// "[Module.Path]" opens a module (the first block, without a heading, is the global module); each
// name is a class unless marked ":lib" (static library), ":enum" or ":ctor" (delegate constructor).
// A module named after a class of its parent is that class's table.
const char kPromised[] = R"(
LanguageMgr LuaProfiler:lib TestBattle CameraModule ZarvoBattleEngine ZarvoBattleFormation
ZarvoBattleVersion ZarvoActorCtrl HpBarFollow3DGameObject DelayTimeRemove BattleCountDown
SmoothTranslateSortObj TextHPValueCtrl UITools HPBarFollow HexagramMesh RootType:enum AnimType:enum
LuaPlayer LuaGuild LuaActor ScrollViewLayout LongPressEventTrigger CameraPreview PointerTrigger
GameTownShaderControl TextPic EffectMask NormalItemEffect SceneDollBase GameTownSceneControl
SceneSchedulerNative UI_FadeInOut_Manager FloatType:enum UI_Waiting_Panel_Manager
UI_MessageInfo_Update UIWarpContent UIGroupWarpContent UIRingWrapContent TextType:enum
LanguageService ZarvoCmtTimeLineCtrl FriendChatTools HighLightHelper UIDiffSizeWarpContent
DramaWordPlay ShowCharacterModel PageScrollTool CaretPosRecorder CountDownTimer ReScrollRect
PrefabHelper EffectPlayer EnhancedScrollView EnhancedScrollView2D UIScreenAdapter SlideType:enum
SortingLayerController FileCacheManager DropDownHelper AnimationCurveHelper GameHomeSceneControl
GameGuildSceneControl DropHandCard DragHandCard ClickHandCard Gradient AudioManager SoundType:enum
AnimationCtrl GestrelForLua PlayTimeLineMode:enum CameraAnimMode:enum CritterTapController
CritterRotateController RuvuDeRadirevaSceneControl BlurShotManager DialogueMgr DStepInfo
DialogueAction BubbleInfo DMProfiler PlayerPrefsX Client:lib LoginManager TutorialHelper
TutorialCircle ElementSide:enum NoDrawBlock DeviceTool DynamicResolution DESHelper LerpMoveCamera
BezierCamera RoleController ShrinkText UIIsleCtrl UIReplaceDisplayItem UIDisplayOneByOne
ShadowProjector ShadowProjectorModule GenericMapSceneCtrl MapCameraCtrl UIImageText MaterialTool:lib
MatExcept MaterialHolder DeviceLevel:enum PlayerMoveController PoolRootType:enum DelayLuaFun
EmojiText FTPTool DailyFlag:lib HeadLookCameraConfigObj HeadLookCameraConfig RTCameraCtrl
DebugConfig VoiceType:enum UICharLimit ModelDragCtrl UIDragCtrl UIEffAttacher UIMultiEffAttacher
AssetHolder UI_Login_Panel_Update ServerListConfig LoginRecord DollControl DollTypeEnum:enum
ShowUIModelBase ResClientConfig WebConfig UIEvent UIRuntimeAtlas View Base Manager GameModule
SceneCharCtrl JsonConfigBase

[ZarvoEngine]
Object SceneObject Component Transform Time AsyncOperation Application:lib Prefs:lib Debug:lib
Screen:lib Camera Collider BoxCollider SphereCollider RaycastHit Physics Input Touch
TouchPhase:enum EventSystem PointerEventData VirtualInput:lib CapsuleCollider Collider2D
BoxCollider2D CircleCollider2D RaycastHit2D Physics2D RigidBody ForceMode:enum
BodyConstraints:enum ObstacleAvoidanceType:enum ParticleSystem ParticleSystemStopBehavior:enum
Material Renderer MeshRenderer SkinnedMeshRenderer ParticleSystemRenderer TrailRenderer Mesh
MeshFilter Light LightType:enum Projector RenderSettings:lib FogMode:enum QualitySettings:lib
DebugDraw CameraEffect Bloom PostProcessLayer LensFlare Skybox AnimationCurve DataAsset
AudioClip Canvas RectTransform RuntimePlatform:enum NetworkReachability:enum SystemLanguage:enum
RenderMode:enum CameraClearFlags:enum TextAnchor:enum
[ZarvoEngine.SceneManagement]
Scene SceneManager
[ZarvoEngine.UI]
Graphic MaskableGraphic Image RawImage Text Selectable Button Toggle ToggleGroup Slider Scrollbar
ScrollRect InputField Dropdown GraphicRaycaster CanvasScaler LayoutElement GridLayout
HorizontalLayout VerticalLayout SizeFitter RectMask HollowOutMask UIScrollRect UIScrollRectWithBar
[ZarvoEngine.UI.Button]
ButtonClickedEvent
[ZarvoEngine.UI.Toggle]
ToggleEvent
[ZarvoEngine.UI.Slider]
SliderEvent
[ZarvoEngine.UI.InputField]
OnValidateInput:ctor
[ZarvoEngine.Events]
EventBase Event Event_bool Event_float EventAction:ctor
EventAction_ZarvoEngine_SceneManagement_Scene_ZarvoEngine_SceneManagement_LoadSceneMode:ctor
EventAction_ZarvoEngine_SceneManagement_Scene:ctor
EventAction_ZarvoEngine_SceneManagement_Scene_ZarvoEngine_SceneManagement_Scene:ctor
EventAction_bool:ctor EventAction_float:ctor
[ZarvoEngine.AI]
NavAgent
[ZarvoEngine.EventSystems]
UIBehaviour
[ZarvoEngine.Application]
AdvertisingIdentifierCallback:ctor LowMemoryCallback:ctor LogCallback:ctor
[ZarvoEngine.AudioClip]
PCMReaderCallback:ctor PCMSetPositionCallback:ctor
[ZarvoEngine.Canvas]
WillRenderCanvases:ctor
[ZarvoEngine.Camera]
CameraCallback:ctor
[ZarvoEngine.RectTransform]
ReapplyDrivenProperties:ctor
[LanguageMgr]
Config
[System]
DateTime Action:ctor Predicate_int:ctor Action_int:ctor Comparison_int:ctor Func_int_int:ctor
Action_ZarvoEngine_Transform:ctor Action_ZarvoEngine_Object_int:ctor Action_bool:ctor Func_bool:ctor
Action_ZarvoEngine_AsyncOperation:ctor Action_double_bool:ctor Action_ZarvoEngine_SceneObject:ctor
Action_object:ctor Action_string:ctor Action_ZarvoEngine_Sprite:ctor
Action_ZarvoEngine_RaycastHits:ctor Action_ZarvoEngine_Vector2:ctor Action_int_int:ctor
Action_LuaTable_ZarvoEngine_SceneObject_int:ctor Action_ZarvoEngine_SceneObject_bool_int:ctor
Action_object_object:ctor Action_ZarvoEngine_Vector3_object_object:ctor Action_ZarvoEngine_Vector3:ctor
Action_object_object_ZarvoEngine_SceneObject:ctor Action_object_int:ctor
Action_Motion_Tweening_Tween_int:ctor Action_Motion_Tweening_Tween_float:ctor
Action_Motion_Tweening_Tween_ZarvoEngine_Vector2:ctor Action_Motion_Tweening_Tween_ZarvoEngine_Vector3:ctor
Action_Motion_Tweening_Tween_ZarvoEngine_Vector4:ctor
Action_Motion_Tweening_Tween_ZarvoEngine_Quaternion:ctor
Action_Motion_Tweening_Tween_ZarvoEngine_Color:ctor Action_Motion_Tweening_Tween_ZarvoEngine_Color32:ctor
Action_Motion_Tweening_Tween_ZarvoEngine_Rect:ctor Action_Motion_Tweening_Sequence:ctor
Action_Motion_Tweening_CallbackTween:ctor Action_float_float:ctor
Action_PlayerMoveController_ZarvoEngine_Vector3_ZarvoEngine_SceneObject:ctor
Action_ZarvoEngine_Collider:ctor Action_ZarvoEngine_Collider_bool:ctor
Predicate_ServerListConfig_ServerList_Game:ctor Action_ServerListConfig_ServerList_Game:ctor
Comparison_ServerListConfig_ServerList_Game:ctor Predicate_LoginRecord_Data:ctor
Action_LoginRecord_Data:ctor Comparison_LoginRecord_Data:ctor Predicate_string:ctor
Comparison_string:ctor Action_ZarvoEngine_SceneObject_int:ctor Action_DollControl:ctor
[System.Collections]
[System.Collections.Generic]
List_int List_ServerListConfig_ServerList_Game List_LoginRecord_Data List_string
[ClientFramework]
Util AppConst LuaHelper:lib LuaBehaviour GameManager LuaManager PanelManager ResourceManager
DownloadManager
[GameBase]
PoolCtrl GameObjectPool
[GameBase.PoolCtrl]
ReleaseFunc:ctor
[GameBase.GameObjectPool]
Excute:ctor
[Brenlow]
MyDragObject uTweener uTweenValue_float uTweenValue_ZarvoEngine_Vector3
uTweenValue_ZarvoEngine_SceneObject uTweenAlpha uTweenFloat uTweenLocalPosition uTweenWorldPosition
uTweenScrollbar uTweenGameObjectTranslate uTweenGameObjectTranslatePosToScreen uTweenBezier
uTweenShake uTweenValue_ZarvoEngine_Vector2 uTweenValue_ZarvoEngine_Color uTweenPosition
uTweenRotation uTweenScale uTweenColor uTweenSlider uTweenText EaseType:enum
[Motion]
[Motion.Tweening]
Tween Sequence CallbackTween PropertyTween_int PropertyTween_float PropertyTween_ZarvoEngine_Vector2
PropertyTween_ZarvoEngine_Vector3 PropertyTween_ZarvoEngine_Vector4 PropertyTween_ZarvoEngine_Quaternion
PropertyTween_ZarvoEngine_Color PropertyTween_ZarvoEngine_Color32 PropertyTween_ZarvoEngine_Rect
ObjectPropertyTween_float ObjectPropertyTween_ZarvoEngine_Vector2 ObjectPropertyTween_ZarvoEngine_Vector3
ObjectPropertyTween_ZarvoEngine_Vector4 ObjectPropertyTween_ZarvoEngine_Quaternion
ObjectPropertyTween_ZarvoEngine_Color ObjectPropertyTween_ZarvoEngine_Color32
ObjectPropertyTween_ZarvoEngine_Rect Tweens TweenShortcuts:lib Ease:enum LoopType:enum
[Kestrix]
CustomJoystick SimpleJoystick
[UIMultiEffAttacher]
Node
[ServerListConfig]
[ServerListConfig.ServerList]
Game
[LoginRecord]
Data
[RuntimeAtlas]
Atlas
[PackageCustomSystem]
PackageCustomCfgMgr
[ZarvoBattleEngine]
PauseEvent:ctor StopEvent:ctor
[UIWarpContent]
OnInitializeItem:ctor OnStopFun:ctor OnStartDragFun:ctor
[UIGroupWarpContent]
OnInitializeItem:ctor OnStopFun:ctor OnStartDragFun:ctor
[UIRingWrapContent]
OnInitializeItem:ctor
[UIDiffSizeWarpContent]
OnInitializeItem:ctor OnLoadHistoryItem:ctor
[ReScrollRect]
OnScrollBeginDrag:ctor OnScrollBeginDragWithParam:ctor OnScrollEndDrag:ctor
OnScrollEndDragWithParam:ctor OnScrollDrag:ctor OnScrollDragWithParam:ctor OnScrollExit:ctor
OnScrollExitWithParam:ctor
)";

// The order matters: the first test uses these values as indexes into its counts per module, with
// classes at 0, libraries at 1, enumerations at 2 and constructors at 3. Moving one would shift
// those columns.
enum class Kind { Class, Library, Enumeration, Constructor };

// One word of the list once read. Button in the block of ZarvoEngine.UI becomes module
// "ZarvoEngine.UI", name "ZarvoEngine.UI.Button" and kind Class.
struct Promised {
    std::string module;  // "" for the global module
    std::string name;    // qualified
    Kind kind;
};

// The promised names in order, and the modules in the order they are begun.
struct PromisedTree {
    // Kept as a vector with the list's order and any repeats, because the first test compares it
    // element by element with the tree.
    std::vector<Promised> names;
    // Starts with "" for the global module and also holds modules without names of their own, such
    // as System.Collections, which must exist as well.
    std::vector<std::string> modules;
};

// Splits the list at white space, so line breaks in it carry no meaning; only a bracketed word
// changes the module, and it stays in force until the next one.
PromisedTree ReadPromised() {
    PromisedTree tree;
    tree.modules.push_back("");
    std::istringstream in(kPromised);
    std::string word, module;
    while (in >> word) {
        if (word.front() == '[') {
            // Takes off the two brackets: "[ZarvoEngine.UI]" has 16 characters, and 14 of them
            // from position 1 give "ZarvoEngine.UI".
            module = word.substr(1, word.size() - 2);
            tree.modules.push_back(module);
            continue;
        }
        // A word without a mark is a class. In "TouchPhase:enum" the colon is at 10, so the mark
        // is "enum" and the word is cut back to "TouchPhase".
        Kind kind = Kind::Class;
        const size_t colon = word.find(':');
        if (colon != std::string::npos) {
            const std::string mark = word.substr(colon + 1);
            // Whatever is neither "lib" nor "enum" counts as a constructor, so a mistyped mark is
            // not refused here but upsets the expected totals in the first test.
            kind = mark == "lib" ? Kind::Library : mark == "enum" ? Kind::Enumeration : Kind::Constructor;
            word.resize(colon);
        }
        tree.names.push_back({module, module.empty() ? word : module + "." + word, kind});
    }
    return tree;
}

// Visits a module, then its entries, then its submodules in depth. The promised list has to be
// written in that same order, or the comparison of the two sequences fails.
void Flatten(const engine::lua::ScriptModule& m, const std::string& prefix, std::vector<std::string>& names,
             std::vector<std::string>& modules) {
    // Here the path has no dot at its end; the dot is added when a name or a submodule is joined
    // to it. The unnamed root keeps the empty prefix.
    const std::string path = m.name.empty() ? prefix : prefix + m.name;
    modules.push_back(path);
    for (const auto& e : m.entries)
        names.push_back(path.empty() ? e : path + "." + e);
    // Under the root the prefix stays empty, so a top module is called "System" and not ".System".
    for (const auto& sub : m.modules)
        Flatten(sub, path.empty() ? "" : path + ".", names, modules);
}

// Gives the words for failure messages. Each Kind has its case; the return after the switch covers
// only a value outside the enumeration.
const char* KindText(Kind k) {
    switch (k) {
        case Kind::Class:
            return "a class";
        case Kind::Library:
            return "a static library";
        case Kind::Enumeration:
            return "an enumeration";
        case Kind::Constructor:
            return "a delegate constructor";
    }
    return "?";
}

// The helpers share the Lua stack with the tests. PushPath leaves one value that the test must
// pop, while HasField and KindAtTop leave the stack as they found it.
class ScriptModuleTreeTest : public BootedScriptFixture {
  protected:
    // Asks the manager for the state at each call, so the fixture keeps no pointer of its own to
    // it.
    lua_State* L() { return manager->State()->L(); }

    // Pushes the value at a dotted path from the globals by raw reads (nil when absent).
    void PushPath(const std::string& path) {
        lua_pushvalue(L(), LUA_GLOBALSINDEX);
        // The empty path is the global module, whose table is the globals table just pushed.
        if (path.empty()) return;
        size_t start = 0;
        while (true) {
            const size_t dot = path.find('.', start);
            const std::string part =
                path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            // When a step on the way is not a table, nil takes its place, so a name inside an
            // absent module reads as absent instead of raising a Lua error.
            if (!lua_istable(L(), -1)) {
                lua_pop(L(), 1);
                lua_pushnil(L());
                return;
            }
            engine::lua::RawGetField(L(), -1, part.c_str());
            // The parent is removed from below the field, so one value remains at each step: for
            // "ZarvoEngine.UI.Button" first ZarvoEngine, then UI, then Button.
            lua_remove(L(), -2);
            if (dot == std::string::npos) return;
            start = dot + 1;
        }
    }
    // A field set to false counts as present, since only nil is refused. A relative idx such as -1
    // works because it is used before the field is pushed.
    bool HasField(int idx, const char* field) {
        engine::lua::RawGetField(L(), idx, field);
        const bool has = !lua_isnil(L(), -1);
        lua_pop(L(), 1);
        return has;
    }
    // What the value at the top is: a registration table, a function, or nothing registered.
    // Only tables the binder made count unless `anyTable`: then a plain table counts as a library
    // (ZarvoEngine.Debug is the base script library's Debug placed under that name).
    std::optional<Kind> KindAtTop(bool anyTable) {
        // A function is taken for a constructor wherever it stands. This cannot tell it from a
        // member function or a plain global, so the last test sorts those out itself.
        if (lua_isfunction(L(), -1)) return Kind::Constructor;
        if (!lua_istable(L(), -1)) return std::nullopt;
        // Comes before the tests for names and enumerations, so a table with a tag is a class
        // whatever other fields it has.
        if (HasField(-1, ".tag")) return Kind::Class;
        // A table without ".name" is normally just a module. If a class is promised but only a
        // module of the same name was begun for its nested entries, the answer is nothing, and the
        // class counts as absent.
        if (!anyTable && !HasField(-1, ".name")) return std::nullopt;
        // Also reached by plain tables when anyTable is set, so one that has IntToEnum is an
        // enumeration and not a library.
        if (HasField(-1, "IntToEnum")) return Kind::Enumeration;
        return Kind::Library;
    }
};

}  // namespace

// Needs only the list and the tree, not the contents of the Lua state. The list is first checked
// against fixed counts, so a name dropped from both the list and the tree at once is still
// noticed.
TEST_F(ScriptModuleTreeTest, TheTreeHoldsEveryPromisedNameInItsPlaceAndOrder) {
    const PromisedTree promised = ReadPromised();
    size_t routines = 0, constructors = 0;
    // Everything that is not a delegate constructor is a routine here: 313 + 86 makes 399 names.
    // The last check of the next test uses the same two numbers, so they must change together.
    for (const Promised& p : promised.names)
        (p.kind == Kind::Constructor ? constructors : routines)++;
    EXPECT_EQ(routines, 313u);
    EXPECT_EQ(constructors, 86u);
    // Per module: classes, static libraries, enumerations, delegate constructors.
    std::map<std::string, std::array<int, 4>> kinds;
    // The map creates a module's array with four zeros at first use, so counting can start at
    // once.
    for (const Promised& p : promised.names)
        ++kinds[p.module][static_cast<size_t>(p.kind)];
    // Only some modules are counted by kind. A change in another one shows in the totals above and
    // in the comparisons of names below.
    const std::pair<const char*, std::array<int, 4>> counts[] = {
        {"", {124, 4, 13, 0}},
        {"ZarvoEngine", {45, 7, 13, 0}},
        {"ZarvoEngine.SceneManagement", {2, 0, 0, 0}},
        {"ZarvoEngine.UI", {25, 0, 0, 0}},
        {"ZarvoEngine.Events", {4, 0, 0, 6}},
        {"System", {1, 0, 0, 50}},
        {"Brenlow", {22, 0, 1, 0}},
    };
    // A module that is not in the list reads as four zeros, so it fails with a message that names
    // it.
    for (const auto& [module, expected] : counts)
        EXPECT_EQ(kinds[module], expected) << "module '" << module << "'";
    // This module is checked by its sum over the kinds, not kind by kind: classes, a library and
    // enumerations together make 24.
    const auto tweening = std::count_if(promised.names.begin(), promised.names.end(),
                                        [](const Promised& p) { return p.module == "Motion.Tweening"; });
    EXPECT_EQ(tweening, 24);

    std::vector<std::string> names, modules;
    Flatten(ScriptModuleTree(), "", names, modules);
    // Comparing vectors covers order and repeats as well as membership, so a module begun twice in
    // the tree fails too.
    EXPECT_EQ(modules, std::vector<std::string>(promised.modules.begin(), promised.modules.end()))
        << "the tree's modules differ from the promised ones or stand in another order";
    // The sets are there for the messages: each name that is absent or extra is reported by
    // itself, which one comparison of two long lists would not show clearly.
    const std::set<std::string> inTree(names.begin(), names.end());
    std::set<std::string> listed;
    for (const Promised& p : promised.names) {
        listed.insert(p.name);
        EXPECT_TRUE(inTree.count(p.name)) << p.name << " has no place in the tree";
    }
    for (const std::string& n : names)
        EXPECT_TRUE(listed.count(n)) << n << " is in the tree but not promised (extra or misplaced)";
    std::vector<std::string> order;
    for (const Promised& p : promised.names)
        order.push_back(p.name);
    // Catches what the sets above cannot: the right names in another order, or a name placed
    // twice.
    EXPECT_EQ(names, order) << "the tree registers the promised names in another order";
}

// Puts each promised name in one of two groups, present or waiting. A name that fits neither, or
// both, fails with its own message, and the loop goes on to the next.
TEST_F(ScriptModuleTreeTest, TheBoundStateHasEveryPromisedRegistrationOrListsItAsWaiting) {
    const PromisedTree promised = ReadPromised();
    // Maps a qualified name to a text that is shown in brackets after the name in the report.
    const auto& waiting = WaitingScriptNames();
    std::map<Kind, size_t> present;
    std::vector<std::string> stillWaiting;
    for (const Promised& p : promised.names) {
        PushPath(p.name);
        // Plain tables are accepted only where a library is promised. Accepting them everywhere
        // would let a bare module table pass for a class of the same name.
        const std::optional<Kind> kind = KindAtTop(p.kind == Kind::Library);
        // The kind has been read by now, so the value can go; popping here keeps the stack level
        // on the path that continues early too.
        lua_pop(L(), 1);
        const bool isWaiting = waiting.count(p.name) != 0;
        if (!kind) {
            EXPECT_TRUE(isWaiting) << p.name << " is missing from the bound state and not listed as waiting";
            // The test matters because at() throws for a name that is not in the map. Such a name
            // has already failed above and is left out of the report.
            if (isWaiting) stillWaiting.push_back(p.name + " (" + waiting.at(p.name) + ")");
            continue;
        }
        // Keeps the waiting list up to date: once a name is registered, its entry there has to be
        // removed for the test to pass.
        EXPECT_FALSE(isWaiting) << p.name << " is registered: it waits no more";
        EXPECT_EQ(*kind, p.kind) << p.name << " is registered, but not as " << KindText(p.kind);
        // Counted under the promised kind, even if another was found, so a wrong kind fails in the
        // check above but does not disturb the totals.
        ++present[p.kind];
    }
    // Each PushPath must have had its pop; a value left over from the loop would show here.
    EXPECT_EQ(lua_gettop(L()), 0);
    const size_t routines = present[Kind::Class] + present[Kind::Library] + present[Kind::Enumeration];
    std::string report;
    for (const std::string& w : stillWaiting)
        report += "\n  " + w;
    // Stored with the test's result in the XML or JSON report, where progress can be followed
    // without reading the console text.
    RecordProperty("present_routines", static_cast<int>(routines));
    RecordProperty("present_constructors", static_cast<int>(present[Kind::Constructor]));
    std::cout << "[ module tree ] " << routines << " of 313 registration routines and "
              << present[Kind::Constructor] << " of 86 delegate constructors present; " << stillWaiting.size()
              << " names wait for other parts of the client:" << report << "\n";
    // Present and waiting names must add up to 399. A name that is absent and not listed as
    // waiting is in neither number, so it makes this sum fall short as well.
    EXPECT_EQ(routines + present[Kind::Constructor] + stillWaiting.size(), 313u + 86u);
}

// Looks the other way from the test before: it starts from what the state holds and asks whether
// each registration was promised. Only the promised modules are searched, each at its own level,
// as nested ones have their own turn.
TEST_F(ScriptModuleTreeTest, NoModuleOfTheBoundStateHoldsARegistrationThatIsNotPromised) {
    const PromisedTree promised = ReadPromised();
    std::set<std::string> names;
    for (const Promised& p : promised.names)
        names.insert(p.name);
    const std::set<std::string> modules(promised.modules.begin(), promised.modules.end());
    for (const std::string& module : promised.modules) {
        PushPath(module);
        // Stops the test instead of going on, because lua_next on a value that is not a table is
        // not allowed. Modules without names of their own must be there too.
        ASSERT_TRUE(lua_istable(L(), -1)) << "module " << module << " is not in the bound state";
        // The walk pushes a key and a value above the module, so the table is addressed by a fixed
        // index.
        const int t = lua_gettop(L());
        // A module that is a class's table holds that class's member functions too: only the
        // registrations nested in it are checked there.
        const bool classTable = HasField(t, ".name");
        lua_pushnil(L());
        while (lua_next(L(), t)) {
            // Array entries are passed over. The type is checked before lua_tostring, which would
            // change a numeric key in place and confuse the next lua_next.
            if (lua_type(L(), -2) == LUA_TSTRING) {
                const std::string key = lua_tostring(L(), -2);
                const std::string qualified = module.empty() ? key : module + "." + key;
                // With false, tables without ".tag" or ".name" are no registrations, so the
                // standard libraries among the globals, such as string and table, are passed over.
                const std::optional<Kind> kind = KindAtTop(false);
                // A function counts only in a module that is neither a class's table nor the
                // globals: print is no constructor, and neither is a member of a class. A nested
                // table that is a class, library or enumeration counts everywhere.
                const bool counts = kind && (*kind != Kind::Constructor || (!classTable && !module.empty()));
                // Keys that start with a dot, such as ".tag" and ".name", are fields that describe
                // the table itself, not names offered to scripts.
                if (counts && key[0] != '.') {
                    // A registered table may also match a module in the list: its own name is then
                    // accepted even when only the names inside it are promised.
                    EXPECT_TRUE(names.count(qualified) || modules.count(qualified))
                        << qualified << " is registered but not promised (extra or misplaced)";
                }
            }
            // Removes the value but leaves the key, which lua_next needs to find the next pair.
            lua_pop(L(), 1);
        }
        // At the end lua_next has taken the last key away, so only the module's table is left to
        // pop.
        lua_pop(L(), 1);
    }
}
