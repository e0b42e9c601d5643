#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A trail behind its object: the world positions it passed through in the last `time` seconds of
// game time, one point per frame in the time-driven phase while emitting, each dropped when older
// than `time` (so a long time holds a trail still). Drawn as a ribbon through its points facing the
// camera, `startWidth` wide at the newest point narrowing to `endWidth` at the oldest.
class TrailRenderer : public Renderer {
  public:
    float time = 5.0f;
    bool emitting = true;
    float startWidth = 1.0f;
    float endWidth = 0.0f;

    // Forgets every point.
    void Clear();
    size_t PositionCount() const { return points_.size(); }
    Vector3 GetPosition(size_t index) const { return points_[index].position; }

    // One frame at game time now (called by the effects' service).
    void Advance(double now);

    const char* RendererKind() const override { return "TrailRenderer"; }
    void Record(const Camera* camera, DrawItem& item) const override;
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
// first access), sorting layer and order; it draws the system's live particles.
class ParticleSystemRenderer : public Renderer {
  public:
    const char* RendererKind() const override { return "ParticleSystemRenderer"; }
    void Record(const Camera* camera, DrawItem& item) const override;
};

}  // namespace engine
