#pragma once

#include "engine/world/Component.h"
#include "engine/world/Routine.h"

// Starts the game manager in a scene opened on its own: obtains it through the manager registry
// (under "GameManager", on the scene object of that name) and initialises it.
class TestGame : public engine::Component {
  public:
    void OnStart() override;

  private:
    engine::Routine StartGame();
};
