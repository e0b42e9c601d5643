#include "ui/UiWraps.h"

#include "ui/UiScriptWraps.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Sprite.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaDescribe.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/StoredListeners.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/atlas/UIRuntimeAtlas.h"
#include "ui/helpers/AnimationCurveHelper.h"
#include "ui/helpers/BezierCurve.h"
#include "ui/helpers/BezierPoint.h"
#include "ui/helpers/EffectMask.h"
#include "ui/helpers/EffectPlayer.h"
#include "ui/helpers/Gradient.h"
#include "ui/helpers/HPBarFollow.h"
#include "ui/helpers/HexagramMesh.h"
#include "ui/helpers/NoDrawBlock.h"
#include "ui/helpers/PointerTrigger.h"
#include "ui/helpers/PrefabHelper.h"
#include "ui/helpers/PreferredAutoSize.h"
#include "ui/helpers/ResetWidth.h"
#include "ui/helpers/ScreenSwitchModule.h"
#include "ui/helpers/SortingLayerController.h"
#include "ui/helpers/UI_Joystick_Ctrl.h"
#include "ui/holders/UISpriteCollection.h"
#include "ui/layout/Fitters.h"
#include "ui/root/UIManager.h"
#include "ui/screen/ScreenFitting.h"
#include "ui/screen/UIScreenAdapter.h"
#include "ui/scroll/UIScrollRect.h"
#include "ui/scroll/UIScrollRectWithBar.h"
#include "ui/tools/UITools.h"
#include "ui/widgets/DropDownHelper.h"
#include "ui/widgets/HollowOutMask.h"
#include "ui/widgets/UiHolders.h"

using namespace engine::lua;

namespace ui_wraps {

void UIScreenAdapterWrap(Registrar& r) {
    r.BeginClass<UIScreenAdapter, engine::Component>("UIScreenAdapter");
    r.Function("AdaptScreen", Function<&UIScreenAdapter::AdaptScreen>);
    r.EndClass();
}

void DropDownHelperWrap(Registrar& r) {
    r.BeginClass<DropDownHelper, engine::Component>("DropDownHelper");
    r.Function("AddOption", Function<&DropDownHelper::AddOption>);
    r.Function("GetDropDownValue", Function<&DropDownHelper::GetDropDownValue>);
    r.Function("SetValue", Function<&DropDownHelper::SetValue>);
    ui_wraps::CallbackVariable<DropDownHelper, void(int), &DropDownHelper::OnOptionsChanged,
                               &DropDownHelper::onOptionsChangedValue>::Register(r, "OnOptionsChanged");
    r.EndClass();
}

// Scripts may leave out the start index, the offset and the threshold.
constexpr auto kRefill1 = +[](UIScrollRect& s, int count) { s.RefillCells(count); };
constexpr auto kRefill2 = +[](UIScrollRect& s, int count, int start) { s.RefillCells(count, start); };
constexpr auto kRefillFromEnd1 = +[](UIScrollRect& s, int count) { s.RefillCellsFromEnd(count); };
constexpr auto kRefillFromEnd2 =
    +[](UIScrollRect& s, int count, int offset) { s.RefillCellsFromEnd(count, offset); };
constexpr auto kResetThreshold0 = +[](UIScrollRect& s) { s.ResetThreshold(); };
constexpr auto kResetThreshold1 = +[](UIScrollRect& s, float t) { s.ResetThreshold(t); };
constexpr auto kPrefab = +[](UIScrollRect* s) { return s->Prefab.Get(); };
constexpr auto kSetPrefab = +[](UIScrollRect* s, engine::SceneObject* o) { s->Prefab.Reset(o); };

void UIScrollRectWrap(Registrar& r) {
    r.BeginClass<UIScrollRect, engine::UiBehaviour>("UIScrollRect");
    r.Function("RefillCells", Overloads<kRefill1, kRefill2>);
    r.Function("RefillCellsFromEnd", Overloads<kRefillFromEnd1, kRefillFromEnd2>);
    r.Function("RefreshCells", Function<&UIScrollRect::RefreshCells>);
    r.Function("ClearCells", Function<&UIScrollRect::ClearCells>);
    r.Function("ResetThreshold", Overloads<kResetThreshold0, kResetThreshold1>);
    r.Function("ResetPos", Function<&UIScrollRect::ResetPos>);
    r.Variable("Prefab", Getter<kPrefab>, Setter<kSetPrefab>);
    r.Variable("DataCount", Getter<&UIScrollRect::DataCount>, Setter<&UIScrollRect::DataCount>);
    ui_wraps::CallbackVariable<UIScrollRect, void(engine::SceneObject*, int), &UIScrollRect::FillCellAction,
                               &UIScrollRect::fillCellActionValue>::Register(r, "FillCellAction");
    r.EndClass();
}

void UIScrollRectWithBarWrap(Registrar& r) {
    r.BeginClass<UIScrollRectWithBar, UIScrollRect>("UIScrollRectWithBar");
    r.Variable("HorizontalNormalizedPosition", Getter<&UIScrollRectWithBar::HorizontalNormalizedPosition>,
               nullptr);
    r.Variable("VerticalNormalizedPosition", Getter<&UIScrollRectWithBar::VerticalNormalizedPosition>,
               nullptr);
    r.EndClass();
}

void HollowOutMaskWrap(Registrar& r) {
    r.BeginClass<HollowOutMask, engine::MaskableGraphic>("HollowOutMask");
    r.Function("SetTarget", Function<&HollowOutMask::SetTarget>);
    r.Variable("IsHollowEvent", Getter<&HollowOutMask::IsHollowEvent>, Setter<&HollowOutMask::IsHollowEvent>);
    r.Constant("Sqrt2", HollowOutMask::Sqrt2);
    r.EndClass();
}

}  // namespace ui_wraps

void AddUiWraps(ScriptTypeTable& types) {
    using namespace ui_wraps;
    shell::AddOfferedWraps("ui", types);
    types.Add("UITools", UIToolsWrap);
    types.Add("UIRuntimeAtlas", UIRuntimeAtlasWrap);
    types.Add("RuntimeAtlas.Atlas", AtlasWrap);
    types.Add("UIScreenAdapter", UIScreenAdapterWrap);
    types.Add("DropDownHelper", DropDownHelperWrap);
    types.Add("ZarvoEngine.UI.HollowOutMask", HollowOutMaskWrap);
    types.Add("ZarvoEngine.UI.UIScrollRect", UIScrollRectWrap);
    types.Add("ZarvoEngine.UI.UIScrollRectWithBar", UIScrollRectWithBarWrap);
    AddHelperWraps(types);
    types.Add("SmoothTranslateSortObj", SmoothTranslateSortObjWrap);
    types.Add("UI_MessageInfo_Update", UI_MessageInfo_UpdateWrap);
    types.Add("CaretPosRecorder", CaretPosRecorderWrap);
    types.Add("DropHandCard", DropHandCardWrap);
    types.Add("DragHandCard", DragHandCardWrap);
    types.Add("ClickHandCard", ClickHandCardWrap);
    types.Add("TutorialHelper", TutorialHelperWrap);
    types.Add("UIReplaceDisplayItem", UIReplaceDisplayItemWrap);
    types.Add("UIDisplayOneByOne", UIDisplayOneByOneWrap);
    types.Add("UICharLimit", UICharLimitWrap);
    types.Add("UIDragCtrl", UIDragCtrlWrap);
    types.Add("UIEffAttacher", UIEffAttacherWrap);
    types.Add("UIMultiEffAttacher", UIMultiEffAttacherWrap);
    types.Add("UIMultiEffAttacher.Node", UIMultiEffAttacherNodeWrap);
    types.Add("AssetHolder", AssetHolderWrap);
    types.Add("UIEvent", UIEventWrap);
    types.Add("HpBarFollow3DGameObject", HpBarFollow3DGameObjectWrap);
    types.Add("DelayTimeRemove", DelayTimeRemoveWrap);
    types.Add("BattleCountDown", BattleCountDownWrap);
    types.Add("TextHPValueCtrl", TextHPValueCtrlWrap);
    types.Add("CountDownTimer", CountDownTimerWrap);
    types.Add("UIImageText", UIImageTextWrap);
    types.Add("RTCameraCtrl", RTCameraCtrlWrap);
    types.Add("CameraPreview", CameraPreviewWrap);
    types.Add("ShrinkText", ShrinkTextWrap);
    types.Add("DollControl", DollControlWrap);
    types.Add("DollTypeEnum", DollTypeEnumWrap);
    types.Add("GestrelForLua", GestrixForLuaWrap);
    types.Add("Kestrix.CustomJoystick", CustomJoystickWrap);
    types.Add("Kestrix.SimpleJoystick", SimpleJoystickWrap);
    types.Add("ElementSide", ElementSideWrap);
}
