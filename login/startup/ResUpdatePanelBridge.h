#pragma once
#include <memory>

#include "resources/ResourcesPorts.h"
#include "resources/update/ResUpdatePanel.h"

// The resource update's panel source: creates the panel "UIPrefab/UI_ResUpdate_Panel" from the
// built-in resources through the panel manager, and hands the update a view of its script that
// does nothing once the panel is gone.
class ResUpdatePanelFromPanels : public ResUpdatePanelSource {
  public:
    void Create(std::function<void(std::shared_ptr<ResUpdatePanel>)> done) override;
};
