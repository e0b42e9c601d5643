#pragma once
#include "engine/world/Component.h"

namespace engine {

// Where the sound is heard from (its object's position). The volume is one for the application.
class AudioListener : public Component {
  public:
    static float Volume();
    static void SetVolume(float volume);  // clamped to 0..1; logged
};

}  // namespace engine
