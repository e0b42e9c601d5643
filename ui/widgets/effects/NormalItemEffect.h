#pragma once
#include <cstdint>
#include <memory>

#include "engine/world/Component.h"
#include "shell/ScriptValue.h"

// Tells a script once that the item effect object it set up has gone away (disabled or
// destroyed): the function given to Setup is called with the script's integer and the object, at
// the first disable or destruction after the Setup, and then let go.
class NormalItemEffect : public engine::Component {
  public:
    void Setup(int32_t id, std::shared_ptr<shell::ScriptFunction> releaseCallback);

    void OnDisable() override { ReleaseStep(); }
    void OnDestroy() override { ReleaseStep(); }

    bool Armed() const { return _releaseCallback && _releaseCallback->IsAlive(); }

  private:
    void ReleaseStep();

    int32_t _id = 0;
    std::shared_ptr<shell::ScriptFunction> _releaseCallback;
};
