#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/SceneObject.h"
#include "tween/base/uTweener.h"

namespace Brenlow {

// The base of the tweens that carry their object (the mover) from one scene object towards
// another: the start and end values are the objects; value is the mover's world position.
class uTweenGameObjectBase : public uTweenValue<engine::Handle<engine::SceneObject>> {
  public:
    engine::Vector3 position() const { return Owner().GetTransform().Position(); }
    void SetPosition(const engine::Vector3& p) { Owner().GetTransform().SetPosition(p); }

  protected:
    template <class C>
    static C* BeginMove(engine::SceneObject* mover, engine::SceneObject* from, engine::SceneObject* to,
                        float duration, float delay, const char* cls) {
        engine::SceneObject& m = Require(mover, cls);
        if (!from) throw engine::Error(std::string(cls) + ".Begin: the from-object is none");
        C* comp = uTweener::Begin<C>(m, duration);
        if (!comp) return nullptr;
        comp->SetPosition(from->GetTransform().Position());
        comp->from = from;
        static_cast<uTweenGameObjectBase*>(comp)->OnBegin(*from);
        comp->to = to;
        comp->delay = delay;
        comp->duration = duration;
        if (!(duration > 0)) {
            comp->Sample(1, true);
            comp->SetEnabled(false);
        }
        return comp;
    }
    virtual void OnBegin(engine::SceneObject&) {}
};

// In a straight line from where the from-object was at Begin to where the to-object is now.
class uTweenGameObjectTranslate : public uTweenGameObjectBase {
  public:
    static uTweenGameObjectTranslate* Begin(engine::SceneObject* mover, engine::SceneObject* from,
                                            engine::SceneObject* to, float duration = 1, float delay = 0);
    engine::Vector3 startPosition;

  protected:
    void OnBegin(engine::SceneObject& from) override { startPosition = from.GetTransform().Position(); }
    void OnSample(float factor, bool) override;
};

// From the from-object towards the point of the UI over a spot 1 unit above the to-object, as
// the main camera sees it (through the UI camera's depth), worked out afresh at every sample.
class uTweenGameObject : public uTweenGameObjectBase {
  public:
    static uTweenGameObject* Begin(engine::SceneObject* mover, engine::SceneObject* from,
                                   engine::SceneObject* to, float duration = 1, float delay = 0);

  protected:
    void OnSample(float factor, bool) override;
};

class uTweenGameObjectTranslatePosToScreen : public uTweenGameObject {
  public:
    static uTweenGameObjectTranslatePosToScreen* Begin(engine::SceneObject* mover, engine::SceneObject* from,
                                                       engine::SceneObject* to, float duration = 1,
                                                       float delay = 0);
};

}  // namespace Brenlow
