#pragma once
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"

namespace engine {
class SceneObject;
}

// The busy indicator's reveal: a wait shows nothing until its delay has passed while the
// indicator's object stays active; then the indicator's parts appear and the scripts hear that
// the waiting panel became visible. Deactivating the object abandons every delay still running.
class FloatDelayCtrl : public engine::Component {
  public:
    // Starts one more delay run of game time; earlier runs go on.
    void StartTimeCounter(float delayTime, bool isHideText);
    engine::Routine TimeDelay(float delayTime, bool isHideText);

    void OnCreate() override;
    void OnDestroy() override;

    // The effect placed under "Image_BG" when the component is created, and where; set in the
    // panel's template (the effect's original is an object of the same tree).
    engine::Handle<engine::SceneObject> effectTemplate;
    engine::Vector3 effectPos{0, 0, 0};
    engine::Handle<engine::SceneObject> m_EffectInstance;
    engine::Handle<engine::SceneObject> m_ImageBG;
    engine::Handle<engine::SceneObject> m_ButtonRecover;
    engine::Handle<engine::SceneObject> m_TextObj;
    engine::Handle<engine::SceneObject> m_NodeEffect;
};
