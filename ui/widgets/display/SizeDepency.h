#pragma once
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// Makes a text take its preferred size and the rect that carries this component follow it plus a
// padding (an axis whose padding is 0 is not driven), within optional limits; a capped rect shrinks
// the text's rect to fit. It fits again whenever the text's geometry changes, also while disabled.
class SizeDepency : public engine::Component {
  public:
    bool ignoreBestFit = false;
    engine::Handle<engine::Text> depency;
    engine::Vector2 padding;
    engine::Vector2 size_min;
    engine::Vector2 size_max;

    void Match();

    void OnCreate() override;
    void OnEnable() override { Match(); }
    void OnStart() override;
    void OnDestroy() override;

  private:
    void Listen(bool on);
    void Clamp(engine::RectTransform& own, engine::Text& text);

    engine::Handle<engine::RectTransform> own_;
    engine::ListenerKey key_;
    bool listening_ = false;
};
