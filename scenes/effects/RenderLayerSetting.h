#pragma once
#include <cstdint>
#include <string>

#include "engine/world/Component.h"

// Gives every active mesh renderer below its object one sorting layer and order, once when the
// object is loaded; later ones and other renderer kinds keep theirs.
class RenderLayerSetting : public engine::Component {
  public:
    std::string SortingLayer = "Defalut";
    int32_t OrderInLayer = 0;

    void OnCreate() override;
};
