#pragma once
#include <cstdint>

namespace ClientFramework {

// The audio manager registered as "AudioMgr", as the control bindings use it: plays a sound of the
// sound-effect type by id. The audio manager implements it.
class ISoundEffects {
  public:
    virtual ~ISoundEffects() = default;
    virtual void PlaySE(int32_t id) = 0;
};

}  // namespace ClientFramework
