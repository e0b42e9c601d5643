#pragma once
#include <cstdint>

#include "engine/world/Component.h"

// Sizes the cells of the grid layout on its object so that col columns and row rows fill its
// rectangle, once, before the first frame.
class AutoLayoutGridView : public engine::Component {
  public:
    int32_t col = 0;
    int32_t row = 0;

    void OnStart() override;
};
