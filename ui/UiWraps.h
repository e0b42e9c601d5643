#pragma once
namespace engine::lua {
class ScriptTypeTable;
class Registrar;
}  // namespace engine::lua

// The script registrations of the UI library's classes (with those its classes offer beside
// themselves, shell/ClassOffer.h).
void AddUiWraps(engine::lua::ScriptTypeTable& types);

// The head-up texts and followers (ui/hud/HudWrap.cpp).
void HpBarFollow3DGameObjectWrap(engine::lua::Registrar& r);
void DelayTimeRemoveWrap(engine::lua::Registrar& r);
void BattleCountDownWrap(engine::lua::Registrar& r);
void TextHPValueCtrlWrap(engine::lua::Registrar& r);
void CountDownTimerWrap(engine::lua::Registrar& r);
void UIImageTextWrap(engine::lua::Registrar& r);
void RTCameraCtrlWrap(engine::lua::Registrar& r);   // ui/hud/HudWrap.cpp
void CameraPreviewWrap(engine::lua::Registrar& r);  // ui/hud/HudWrap.cpp
void ShrinkTextWrap(engine::lua::Registrar& r);     // ui/hud/HudWrap.cpp
void DollControlWrap(engine::lua::Registrar& r);    // ui/hud/HudWrap.cpp
void DollTypeEnumWrap(engine::lua::Registrar& r);   // ui/hud/HudWrap.cpp
