#pragma once
#include <cstdint>

namespace ClientFramework {

// The audio manager registered as "AudioMgr", as the control bindings use it: plays a sound of the
// sound-effect type by id. The audio manager implements it.
class ISoundEffects {
  public:
    // The standard UI click sound.
    static constexpr int32_t kClickSound = 201;

    virtual ~ISoundEffects() = default;
    virtual void PlaySE(int32_t id) = 0;
};

// The manager registered as "AudioMgr" when it plays sound effects, else none.
ISoundEffects* RegisteredSoundEffects();

}  // namespace ClientFramework
