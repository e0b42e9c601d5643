#pragma once

namespace engine::lua {
class Registrar;
class ScriptTypeTable;
}  // namespace engine::lua

// The tween library's script classes (module Brenlow), offered by qualified name.
void AddTweenWraps(engine::lua::ScriptTypeTable& types);

void uTweenerWrap(engine::lua::Registrar& r);
void uTweenValueFloatWrap(engine::lua::Registrar& r);
void uTweenValueVector3Wrap(engine::lua::Registrar& r);
void uTweenValueSceneObjectWrap(engine::lua::Registrar& r);
void EaseTypeWrap(engine::lua::Registrar& r);
void uTweenAlphaWrap(engine::lua::Registrar& r);
void uTweenFloatWrap(engine::lua::Registrar& r);
void uTweenLocalPositionWrap(engine::lua::Registrar& r);
void uTweenWorldPositionWrap(engine::lua::Registrar& r);
void uTweenScrollbarWrap(engine::lua::Registrar& r);
void uTweenGameObjectTranslateWrap(engine::lua::Registrar& r);
void uTweenGameObjectTranslatePosToScreenWrap(engine::lua::Registrar& r);
void uTweenBezierWrap(engine::lua::Registrar& r);
void uTweenShakeWrap(engine::lua::Registrar& r);
void MyDragObjectWrap(engine::lua::Registrar& r);
void uTweenValueVector2Wrap(engine::lua::Registrar& r);
void uTweenValueColorWrap(engine::lua::Registrar& r);
void uTweenPositionWrap(engine::lua::Registrar& r);
void uTweenRotationWrap(engine::lua::Registrar& r);
void uTweenScaleWrap(engine::lua::Registrar& r);
void uTweenColorWrap(engine::lua::Registrar& r);
void uTweenSliderWrap(engine::lua::Registrar& r);
void uTweenTextWrap(engine::lua::Registrar& r);
