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
