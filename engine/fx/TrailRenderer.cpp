/*
 * Holds the trail's point history and the drawing side of both effect renderers. Advance ages and
 * extends the points; Record copies points or particles into a draw item after the base renderer
 * has filled in its part.
 */
#include "engine/fx/TrailRenderer.h"

#include <algorithm>

#include "engine/fx/FxService.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace engine {

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::Advance(double now) {
    // Expiry runs even when not emitting, so a stopped trail shrinks away. With time 5, a point
    // stamped 10 is kept at 15 and dropped just after.
    std::erase_if(points_, [&](const Point& p) { return now - p.at > double(time); });
    if (emitting) points_.push_back({GetTransform().Position(), now});
}

void TrailRenderer::Record(const Camera* camera, DrawItem& item) const {
    Renderer::Record(camera, item);
    item.ribbon.reserve(points_.size());
    for (const Point& p : points_)
        item.ribbon.push_back(p.position);
    // Points are appended in time order, so the ribbon starts at its oldest point and index 0
    // takes endWidth.
    item.ribbonWidths[0] = endWidth;
    item.ribbonWidths[1] = startWidth;
}

void ParticleSystemRenderer::Record(const Camera* camera, DrawItem& item) const {
    Renderer::Record(camera, item);
    const ParticleSystem* system = Owner().Get<ParticleSystem>();
    // With no particle system on the object, the item keeps what the base recorded and gets no
    // billboards.
    if (!system) return;
    item.billboards.reserve(system->Particles().size());
    for (const Particle& p : system->Particles())
        item.billboards.push_back({p.position, p.size, p.color});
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
