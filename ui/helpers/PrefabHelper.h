#pragma once
#include <cstdint>
#include <memory>

#include "engine/world/Component.h"
#include "shell/ScriptValue.h"

namespace engine {
class GridLayout;
class SceneObject;
}  // namespace engine

// Makes its container show a number of items: its direct children, reused by position, with copies
// of prefabObj made for the missing ones and the surplus hidden; each shown item is handed to the
// item function (with selfTable first when set). With hasGrid, a single-column or single-row grid
// layout on the container has the container resized to fit.
class PrefabHelper : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> prefabObj;
    std::shared_ptr<shell::ScriptFunction> onInitializeItemLua;
    bool hasGrid = false;

    void CheckAndCreateObjs(int32_t count, int32_t customValue = 0);
    void UpdateItem(int32_t index);
    void ResetObjPos(int32_t count);
    // None clears it.
    void SetSelf(shell::ScriptValue self) { selfTable = std::move(self); }
    engine::GridLayout* Grid();

  private:
    void CallItem(engine::SceneObject* item, int32_t index);
    engine::SceneObject* MakeCopy();

    shell::ScriptValue selfTable;
    int32_t customValue = 0;
    engine::Handle<engine::GridLayout> grid;
};
