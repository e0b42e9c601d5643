#pragma once
#include "engine/base/Object.h"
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

    engine::Handle<engine::SceneObject> m_ImageBG;
    engine::Handle<engine::SceneObject> m_ButtonRecover;
    engine::Handle<engine::SceneObject> m_TextObj;
    engine::Handle<engine::SceneObject> m_NodeEffect;
};
