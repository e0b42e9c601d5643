#include "engine/fx/TrailRenderer.h"

#include <algorithm>

#include "engine/fx/FxService.h"
#include "engine/world/Transform.h"

namespace engine {

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::Advance(double now) {
    std::erase_if(points_, [&](const Point& p) { return now - p.at > double(time); });
    if (emitting) points_.push_back({GetTransform().Position(), now});
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    FxService::Current().Add(*this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    if (FxService* fx = FxService::Find()) fx->Remove(*this);
}

}  // namespace engine
