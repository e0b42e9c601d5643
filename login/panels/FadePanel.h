#pragma once
#include <functional>
#include <memory>

#include "engine/world/Component.h"
#include "shell/ScriptValue.h"

// The fade panel's script ("UI_FadeInOut_Panel", a full-screen black image) as the fade service
// drives it. FadeIn goes to black, FadeOut from black; each request's callbacks run once after
// its duration, the script function first.
class FadePanel : public engine::Component {
  public:
    virtual void FadeIn(float duration, std::shared_ptr<shell::ScriptFunction> luaFunc,
                        std::function<void()> action) = 0;
    virtual void FadeOut(float duration, std::shared_ptr<shell::ScriptFunction> luaFunc,
                         std::function<void()> action) = 0;
    // Drops the pending callbacks and closes the panel, releasing its asset.
    virtual void CloseUI() = 0;
};
