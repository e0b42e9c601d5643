#pragma once
#include <memory>

#include "engine/world/ComponentList.h"

namespace engine {

class ParticleSystem;
class Runtime;
class TrailRenderer;

// The effects of one runtime (engine::RuntimeService): the enabled particle systems and trails,
// advanced in the time-driven phase (order kOrder) under engine::ComponentList's rules.
class FxService {
  public:
    static constexpr int kOrder = 400;

    explicit FxService(Runtime& runtime);
    void Install(Runtime& runtime, const std::shared_ptr<FxService>& self);
    static FxService& Current();
    static FxService* Find();

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(TrailRenderer& trail);
    void Remove(TrailRenderer& trail);
    void Advance();

  private:
    ComponentList<ParticleSystem> systems_;
    ComponentList<TrailRenderer> trails_;
};

}  // namespace engine
