#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A trail behind its object: the world positions it passed through in the last `time` seconds of
// game time, one point per frame in the time-driven phase while emitting, each dropped when older
// than `time` (so a long time holds a trail still). Drawn as a renderer of the record.
class TrailRenderer : public Renderer {
  public:
    float time = 5.0f;
    bool emitting = true;

    // Forgets every point.
    void Clear();
    size_t PositionCount() const { return points_.size(); }
    Vector3 GetPosition(size_t index) const { return points_[index].position; }

    // One frame at game time now (called by the effects' service).
    void Advance(double now);

    const char* RendererKind() const override { return "TrailRenderer"; }
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Point {
        Vector3 position;
        double at;
    };
    std::vector<Point> points_;
};

// The renderer of a particle system on the same object: its materials (the own-material copy on
// first access), sorting layer and order.
class ParticleSystemRenderer : public Renderer {
  public:
    const char* RendererKind() const override { return "ParticleSystemRenderer"; }
};

}  // namespace engine
