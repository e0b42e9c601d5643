#pragma once
#include "engine/world/Component.h"
#include "engine/world/SceneObject.h"

namespace ClientFramework {

// The boot component: starting it fires the start-up. Using the class for the first time switches
// the logging front end on (logging on, no colour tags, the build log).
class Main : public engine::Component {
  public:
    Main();
    void OnStart() override;

    // Makes sure the application object "GameManager" exists and start-up runs: at once when the
    // object exists, else on a new object of that name whose Main starts it (before the next
    // frame's update at the latest).
    static void CreateGameManagerObj();

  private:
    static void InitClass();
};

}  // namespace ClientFramework

// Switches two scene objects on two seconds of game time after it starts: skillObj, then
// gameManager. Both are assigned in the scene.
class LazyMain : public engine::Component {
  public:
    void OnStart() override;
    engine::Handle<engine::SceneObject> gameManager;
    engine::Handle<engine::SceneObject> skillObj;
};
