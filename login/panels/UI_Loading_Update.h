#pragma once
#include "engine/world/Component.h"

// The loading panel hands its whole behaviour to the Lua module named after its object: "Update"
// every frame and "Close" at each disabling. The name is read at every call, so renaming the
// object switches the module. Without a Lua host, or without the function, nothing happens.
class UI_Loading_Update : public engine::Component {
  public:
    void OnUpdate() override;
    void OnDisable() override;
};
