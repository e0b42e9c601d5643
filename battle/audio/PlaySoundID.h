#pragma once
#include <cstdint>

#include "engine/world/Component.h"

// Plays a table sound (on the effects channel of the manager registered as "AudioMgr") when the
// button of its object is clicked, or else when its toggle changes either way.
class PlaySoundID : public engine::Component {
  public:
    int32_t soundID = 201;
    void OnStart() override;

  private:
    void PlaySound();
};
