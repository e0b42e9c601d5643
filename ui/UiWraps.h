#pragma once
namespace engine::lua {
class ScriptTypeTable;
class Registrar;
}  // namespace engine::lua

// The script registrations of the UI library's classes (with those its classes offer beside
// themselves, shell/ClassOffer.h).
void AddUiWraps(engine::lua::ScriptTypeTable& types);

// The widgets (ui/widgets/WidgetsWrap.cpp).
void SmoothTranslateSortObjWrap(engine::lua::Registrar& r);
void UI_MessageInfo_UpdateWrap(engine::lua::Registrar& r);
void CaretPosRecorderWrap(engine::lua::Registrar& r);
void DropHandCardWrap(engine::lua::Registrar& r);
void DragHandCardWrap(engine::lua::Registrar& r);
void ClickHandCardWrap(engine::lua::Registrar& r);
void TutorialHelperWrap(engine::lua::Registrar& r);
void UIReplaceDisplayItemWrap(engine::lua::Registrar& r);
void UIDisplayOneByOneWrap(engine::lua::Registrar& r);
void UICharLimitWrap(engine::lua::Registrar& r);
void UIDragCtrlWrap(engine::lua::Registrar& r);
void UIEffAttacherWrap(engine::lua::Registrar& r);
void UIMultiEffAttacherWrap(engine::lua::Registrar& r);
void UIMultiEffAttacherNodeWrap(engine::lua::Registrar& r);
void AssetHolderWrap(engine::lua::Registrar& r);
void UIEventWrap(engine::lua::Registrar& r);
