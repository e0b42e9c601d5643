#pragma once
#include "engine/world/Component.h"

namespace engine {

// Where the sound is heard from (its object's position and facing; the first listener enabled
// while none other is). The volume is one for the application.
class AudioListener : public Component {
  public:
    static float Volume();
    static void SetVolume(float volume);  // clamped to 0..1; logged

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
