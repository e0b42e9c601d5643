#pragma once
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

// One tab of a tab group, on the tab's selectable control: selected, its image takes its selected
// colour and its page is shown; deselected, the normal colour and the page hidden. Becoming the
// selected UI object selects it through TabNavigator.
class TabItem : public engine::Component, public engine::SelectHandler {
  public:
    engine::Color NormalColor = engine::Color::white;
    engine::Color SelectedColor = engine::Color::white;
    int32_t index = 0;
    engine::Handle<engine::SceneObject> TabPage;

    void BeSelect();
    void DeSelect();

    void OnCreate() override;
    void OnSelect(engine::BaseEventData& data) override;
};
