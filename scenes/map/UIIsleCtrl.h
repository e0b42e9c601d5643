#pragma once
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"

namespace engine {
class ScrollRect;
class SceneObject;
}  // namespace engine
namespace GameBase {
class GameObjectPool;
}

// The isle map's interface: a pool of pointer markers that scripts take, place and give back, and
// the report of its cell scroll view moving. The pool owns the pointers; a script gives a pointer
// back and never destroys it.
class UIIsleCtrl : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> _pointerParent;
    engine::Handle<engine::Object> _pointerPrefab;
    // Keeps the template asset that content named for _pointerPrefab (none for an object of the layout).
    std::shared_ptr<engine::Object> heldTemplate;
    engine::Handle<engine::ScrollRect> _cellScroll;
    // Called on every change of the cell scroll view's position.
    std::shared_ptr<shell::ScriptFunction> CellScrolledAction;

    // A pointer from the pool, active, at the world origin with no rotation; none when none can
    // be made.
    engine::SceneObject* GetPointer();
    void ReleasePointer(engine::SceneObject* pointer);

    GameBase::GameObjectPool* PointerPool() const { return _pointerPool.get(); }

    void OnCreate() override;
    void OnDestroy() override;

  private:
    void OnCellScrolled();

    std::shared_ptr<GameBase::GameObjectPool> _pointerPool;
    engine::ListenerKey scrolled_{};
};
