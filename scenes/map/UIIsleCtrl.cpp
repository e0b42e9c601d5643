/*
 * Lends pointer objects from a pool to the isle map's UI and passes scrolling of the cell list on
 * to a script action. OnCreate builds the pool and subscribes to the scroll; OnDestroy ends the
 * subscription.
 */
#include "scenes/map/UIIsleCtrl.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/pools/GameObjectPool.h"
#include "scenes/SceneScriptCalls.h"

void UIIsleCtrl::OnCreate() {
    _pointerPool = std::make_shared<GameBase::GameObjectPool>(
        "_", _pointerPrefab.Get(), 2,
        [](engine::SceneObject* pointer) {
            // Pointers are reused, so a scale left by earlier use is put back to 1.
            if (pointer) pointer->GetTransform().SetLocalScale({1, 1, 1});
        },
        false, _pointerParent.Get(), false);
    if (engine::ScrollRect* scroll = _cellScroll.Get())
        scrolled_ = scroll->onValueChanged.Add([this](engine::Vector2) { OnCellScrolled(); });
}

void UIIsleCtrl::OnDestroy() {
    // The handler captures this object, so it must not stay subscribed after it.
    if (engine::ScrollRect* scroll = _cellScroll.Get()) scroll->onValueChanged.Remove(scrolled_);
}

engine::SceneObject* UIIsleCtrl::GetPointer() {
    // There is no pool before OnCreate, so callers can get null.
    if (!_pointerPool) return nullptr;
    return _pointerPool->Spawn(engine::Vector3(0, 0, 0), engine::Quaternion::identity);
}

void UIIsleCtrl::ReleasePointer(engine::SceneObject* pointer) {
    if (_pointerPool) _pointerPool->UnSpawn(pointer);
}

void UIIsleCtrl::OnCellScrolled() {
    CallSceneScript(CellScrolledAction, {}, "UIIsleCtrl", "CellScrolledAction");
}
