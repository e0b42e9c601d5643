#pragma once
#include <memory>
#include <vector>

#include "demo/paths/SplinePathMover.h"
#include "demo/voronoi/VoronoiDiagram.h"
#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"
#include "engine/world/SceneObject.h"

// Draws the cells of the diagram's last build as one-frame cyan debug lines: from every site's
// first half-edge along its chain, each half-edge from its twin's vertex to its own. A half-edge
// with an end not yet found is left out.
void DrawVoronoiCells(const VoronoiDiagram& diagram);

// Random sites, two of them fixed, each marked with a cube; the diagram is built once and its
// cells drawn every frame.
class TestScript : public engine::Component {
  public:
    int32_t max = 0;

    void OnStart() override;
    void OnUpdate() override;
    // Every half second moves each site 61.5 in a random direction, its cube with it.
    engine::Routine JitterSites();

    const std::shared_ptr<VoronoiDiagram::SiteList>& Sites() const { return sites_; }
    const std::vector<engine::Handle<engine::SceneObject>>& Cubes() const { return cubes_; }
    VoronoiDiagram* Diagram() const { return diagram_.get(); }

  private:
    std::shared_ptr<VoronoiDiagram::SiteList> sites_ = std::make_shared<VoronoiDiagram::SiteList>();
    std::vector<engine::Handle<engine::SceneObject>> cubes_;
    std::unique_ptr<VoronoiDiagram> diagram_;
};

// A site on each moving object; the objects follow random spline paths at speed 5, and every
// frame the cells of the previous build are drawn and the diagram is rebuilt.
class TestScript2 : public engine::Component {
  public:
    std::vector<engine::Handle<engine::SceneObject>> movingObjects;

    void OnStart() override;
    void OnUpdate() override;

    const std::shared_ptr<VoronoiDiagram::SiteList>& Sites() const { return sites_; }
    const std::vector<std::unique_ptr<SplinePathMover>>& Movers() const { return movers_; }
    VoronoiDiagram* Diagram() const { return diagram_.get(); }

  private:
    std::shared_ptr<VoronoiDiagram::SiteList> sites_ = std::make_shared<VoronoiDiagram::SiteList>();
    std::vector<std::unique_ptr<SplinePathMover>> movers_;
    std::unique_ptr<VoronoiDiagram> diagram_;
};
