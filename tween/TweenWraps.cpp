#include "tween/TweenWraps.h"

#include "engine/lua/ScriptTypes.h"

void AddTweenWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("Brenlow.MyDragObject", MyDragObjectWrap);
    types.Add("Brenlow.uTweener", uTweenerWrap);
    types.Add("Brenlow.uTweenValue_float", uTweenValueFloatWrap);
    types.Add("Brenlow.uTweenValue_ZarvoEngine_Vector3", uTweenValueVector3Wrap);
    types.Add("Brenlow.uTweenValue_ZarvoEngine_SceneObject", uTweenValueSceneObjectWrap);
    types.Add("Brenlow.EaseType", EaseTypeWrap);
    types.Add("Brenlow.uTweenAlpha", uTweenAlphaWrap);
    types.Add("Brenlow.uTweenFloat", uTweenFloatWrap);
    types.Add("Brenlow.uTweenLocalPosition", uTweenLocalPositionWrap);
    types.Add("Brenlow.uTweenWorldPosition", uTweenWorldPositionWrap);
    types.Add("Brenlow.uTweenScrollbar", uTweenScrollbarWrap);
    types.Add("Brenlow.uTweenGameObjectTranslate", uTweenGameObjectTranslateWrap);
    types.Add("Brenlow.uTweenGameObjectTranslatePosToScreen", uTweenGameObjectTranslatePosToScreenWrap);
    types.Add("Brenlow.uTweenBezier", uTweenBezierWrap);
    types.Add("Brenlow.uTweenShake", uTweenShakeWrap);
    types.Add("Brenlow.uTweenValue_ZarvoEngine_Vector2", uTweenValueVector2Wrap);
    types.Add("Brenlow.uTweenValue_ZarvoEngine_Color", uTweenValueColorWrap);
    types.Add("Brenlow.uTweenPosition", uTweenPositionWrap);
    types.Add("Brenlow.uTweenRotation", uTweenRotationWrap);
    types.Add("Brenlow.uTweenScale", uTweenScaleWrap);
    types.Add("Brenlow.uTweenColor", uTweenColorWrap);
    types.Add("Brenlow.uTweenSlider", uTweenSliderWrap);
    types.Add("Brenlow.uTweenText", uTweenTextWrap);
}
