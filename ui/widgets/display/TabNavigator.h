#pragma once
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class SceneObject;
class Selectable;
}  // namespace engine

// A tab group: names the tab selected at its creation and numbers its tabs. The current tab is one
// for all groups: selecting a tab in any group deselects the tab selected before, whichever group
// holds it. Its creation runs after its tabs' (a later execution order), so the first tab keeps its
// selected colour.
class TabNavigator : public engine::Component {
  public:
    std::vector<engine::Handle<engine::Selectable>> _Selectable;
    engine::Handle<engine::SceneObject> FirstSelect;

    static void SetSelect(engine::SceneObject* tab);
    static void DeSelectObject(engine::SceneObject* tab);
    static engine::SceneObject* Current();

    static constexpr int kExecutionOrder = 100;

    void OnCreate() override;
};
