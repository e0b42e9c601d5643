#pragma once
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"

namespace Brenlow {

// A tween of one value as templates set it: the base's settings and the value's ends.
template <class C>
void RegisterTweenValue(engine::ComponentRegistry& registry, const char* name,
                        const char* base = "uTweener") {
    using engine::fields::Member;
    registry.Register<C>(name).Base(base).Field(Member("from", &C::from)).Field(Member("to", &C::to));
}

}  // namespace Brenlow
