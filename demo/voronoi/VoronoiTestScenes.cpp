/*
 * Sets up and runs two demo scenes around a diagram. TestScript marks two fixed and some random
 * sites with cubes and builds once; TestScript2 takes its sites from moving objects and rebuilds
 * after drawing each frame. Both draw through DrawVoronoiCells, which follows the half-edge chains
 * from the sites.
 */
#include "demo/voronoi/VoronoiTestScenes.h"

#include "engine/math/Random.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/world/Clock.h"
#include "engine/world/Transform.h"

using engine::Vector3;

namespace {

// The one cube mesh of the markers.
std::shared_ptr<engine::Mesh> CubeMesh() {
    // A weak pointer, so the mesh lives only as long as something else holds it and is made anew
    // after that.
    static std::weak_ptr<engine::Mesh> shared;
    if (auto mesh = shared.lock()) return mesh;
    auto mesh = std::make_shared<engine::Mesh>("Cube");
    // The bits of i choose the corner: 5 has bits 1 and 4 set and gives (0.5, -0.5, 0.5). The
    // triangle indices below rely on this numbering.
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    // Two triangles per side, wound so that the cross product of the first two steps points
    // outwards; reversing a triple would flip its normal.
    mesh->triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                       2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    shared = mesh;
    return mesh;
}

engine::SceneObject* MakeCube(const Vector3& at) {
    engine::SceneObject* cube = engine::SceneObject::Create("Cube");
    cube->Add<engine::MeshFilter>()->SetSharedMesh(CubeMesh());
    cube->Add<engine::MeshRenderer>();
    cube->GetTransform().SetPosition(at);
    return cube;
}

Vector3 At(const CircleEvent* v) {
    return {v->GetX(), v->GetY(), 0.0f};
}

}  // namespace

void DrawVoronoiCells(const VoronoiDiagram& diagram) {
    const engine::Color cyan{0, 1, 1, 1};
    const auto& sites = *diagram.GetSites();
    for (std::size_t i = 0; i < sites.size(); ++i) {
        HalfEdge* first = sites[i]->GetHalfEdge();
        // A chain is never longer than the build's half-edges; the bound keeps a loop that does
        // not come back to the first from running on.
        std::size_t left = diagram.GetHalfEdges().size();
        for (HalfEdge* q = first; q && left > 0; --left) {
            // An edge missing an end is skipped; a complete one is met from the cells on both its
            // sides.
            if (q->GetVertex() && q->GetTwin() && q->GetTwin()->GetVertex())
                engine::DebugDraw::DrawLine(At(q->GetTwin()->GetVertex()), At(q->GetVertex()), cyan, 0, true);
            q = q->GetNext();
            if (q == first) break;
        }
    }
}

void TestScript::OnStart() {
    sites_->push_back(std::make_shared<VoronoiSite>(12.0f, 58.0f));
    sites_->push_back(std::make_shared<VoronoiSite>(46.0f, 55.0f));
    // With max at 10 this adds 8 random sites; with 2 or less only the fixed pair remains.
    for (int added = 0; added < max - 2; ++added) {
        const float x = engine::Random::Range(-45.5f, 45.5f);
        const float y = engine::Random::Range(-45.5f, 45.5f);
        sites_->push_back(std::make_shared<VoronoiSite>(x, y));
    }
    for (const auto& site : *sites_)
        cubes_.emplace_back(MakeCube({site->GetX(), site->GetY(), 0.0f}));
    // The constructor queues the sites, so the list must be full by now. diagram_ is set only
    // after Build succeeds, so a throw leaves nothing to draw.
    auto diagram = std::make_unique<VoronoiDiagram>(sites_);
    diagram->Build();
    diagram_ = std::move(diagram);
}

void TestScript::OnUpdate() {
    if (diagram_) DrawVoronoiCells(*diagram_);
}

engine::Routine TestScript::JitterSites() {
    for (;;) {
        engine::WaitSeconds wait(0.5f);
        co_await wait;
        for (std::size_t i = 0; i < sites_->size(); ++i) {
            const int a = engine::Random::Range(-10, 10);
            const int b = engine::Random::Range(-10, 10);
            VoronoiSite& site = *(*sites_)[i];
            // Every jump has the same length, only its direction is random: a = 3, b = 4 moves the
            // site by (36.9, 49.2).
            site.SetPosition(site.GetPosition() + Vector3(float(a), float(b), 0.0f).normalized() * 61.5f);
            if (i < cubes_.size() && cubes_[i]) cubes_[i]->GetTransform().SetPosition(site.GetPosition());
        }
    }
}

void TestScript2::OnStart() {
    for (const auto& object : movingObjects) {
        // An empty slot still gets a site, at the origin, and a mover, so one index fits all three
        // lists.
        const Vector3 p = object ? object->GetTransform().Position() : Vector3{};
        sites_->push_back(std::make_shared<VoronoiSite>(p.x, p.y));
        PathPointList points;
        for (int k = 0; k < 10; ++k) {
            const int a = engine::Random::Range(-50, 50);
            const int b = engine::Random::Range(-50, 50);
            points.push_back(std::make_shared<PathControlPoint>(Vector3(float(a), float(b), 0.0f)));
        }
        movers_.push_back(std::make_unique<SplinePathMover>(points));
    }
    auto diagram = std::make_unique<VoronoiDiagram>(sites_);
    diagram->Build();
    diagram_ = std::move(diagram);
}

void TestScript2::OnUpdate() {
    for (std::size_t i = 0; i < movingObjects.size() && i < movers_.size(); ++i) {
        // The mover advances even for an empty slot, whose site then stays where it is.
        const Vector3 next = movers_[i]->Move(engine::Clock::Delta(), 5.0f);
        if (!movingObjects[i]) continue;
        movingObjects[i]->GetTransform().SetPosition(next);
        (*sites_)[i]->SetPosition(movingObjects[i]->GetTransform().Position());
    }
    if (!diagram_) return;
    // Drawn before the rebuild, so a throw there cannot cost this frame its cells; they show the
    // positions of the previous build.
    DrawVoronoiCells(*diagram_);
    // Two sites at one place fail the build (logged at the hook's boundary); the cells of the
    // last build that succeeded stay drawn.
    diagram_->Rebuild();
}
