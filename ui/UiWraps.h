#pragma once
namespace engine {
class ComponentRegistry;
}
namespace engine::lua {
class ScriptTypeTable;
class Registrar;
}  // namespace engine::lua

// The script registrations of the UI library's classes.
void AddUiWraps(engine::lua::ScriptTypeTable& types);
// Its component types, by name, for templates and scripts.
void RegisterUiLibraryComponents(engine::ComponentRegistry& registry);

void AtlasWrap(engine::lua::Registrar& r);           // ui/atlas/AtlasWrap.cpp
void UIToolsWrap(engine::lua::Registrar& r);         // ui/tools/UIToolsWrap.cpp
void UIRuntimeAtlasWrap(engine::lua::Registrar& r);  // ui/atlas/UIRuntimeAtlasWrap.cpp
void TextPicWrap(engine::lua::Registrar& r);                 // ui/text/TextPicWrap.cpp
void EmojiTextWrap(engine::lua::Registrar& r);               // ui/text/EmojiTextWrap.cpp
void DramaWordPlayWrap(engine::lua::Registrar& r);           // ui/text/DramaWordPlayWrap.cpp
void AddHelperWraps(engine::lua::ScriptTypeTable& types);    // ui/helpers/HelpersWrap.cpp
void UIDiffSizeWarpContentWrap(engine::lua::Registrar& r);  // ui/scroll/UIDiffSizeWarpContentWrap.cpp
void UIDiffSizeWarpContentDelegates(engine::lua::ScriptTypeTable& types);
void ReScrollRectWrap(engine::lua::Registrar& r);           // ui/scroll/ReScrollRectWrap.cpp
void ReScrollRectDelegates(engine::lua::ScriptTypeTable& types);
void LongPressEventTriggerWrap(engine::lua::Registrar& r);  // ui/helpers/LongPressEventTriggerWrap.cpp
void UIWarpContentWrap(engine::lua::Registrar& r);         // ui/scroll/UIWarpContentWrap.cpp
void UIWarpContentDelegates(engine::lua::ScriptTypeTable& types);
void UIGroupWarpContentWrap(engine::lua::Registrar& r);    // ui/scroll/UIGroupWarpContentWrap.cpp
void UIGroupWarpContentDelegates(engine::lua::ScriptTypeTable& types);
void UIRingWrapContentWrap(engine::lua::Registrar& r);     // ui/scroll/UIRingWrapContentWrap.cpp
void UIRingWrapContentDelegates(engine::lua::ScriptTypeTable& types);
void EnhancedScrollViewWrap(engine::lua::Registrar& r);    // ui/scroll/EnhancedScrollViewWrap.cpp
void EnhancedScrollView2DWrap(engine::lua::Registrar& r);  // ui/scroll/EnhancedScrollView2DWrap.cpp
void SlideTypeWrap(engine::lua::Registrar& r);             // ui/widgets/scroll/SlideTypeWrap.cpp
void PageScrollToolWrap(engine::lua::Registrar& r);        // ui/widgets/scroll/PageScrollToolWrap.cpp
void ScrollViewLayoutWrap(engine::lua::Registrar& r);      // ui/widgets/scroll/ScrollViewLayoutWrap.cpp
void TutorialCircleWrap(engine::lua::Registrar& r);        // ui/widgets/tutorial/TutorialCircleWrap.cpp
void NormalItemEffectWrap(engine::lua::Registrar& r);      // ui/widgets/effects/NormalItemEffectWrap.cpp
void GestrixForLuaWrap(engine::lua::Registrar& r);         // ui/widgets/input/GestrixForLuaWrap.cpp
void CustomJoystickWrap(engine::lua::Registrar& r);        // ui/widgets/input/SimpleJoystickWrap.cpp
void SimpleJoystickWrap(engine::lua::Registrar& r);
