#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "demo/voronoi/BeachLine.h"
#include "demo/voronoi/VoronoiArena.h"

// The Voronoi diagram of a list of sites, built by sweeping a horizontal line downwards (Fortune's
// sweep). A build is read through the sites: a site's half-edge starts the chain around its cell,
// and a half-edge and its twin carry the two ends of their edge as vertices.
//
// Each build lives in an arena of its own. A new build goes into a second arena; once it has
// succeeded the previous build's memory is reused, so a diagram rebuilt every frame stays at the
// memory of its largest build. A build that fails (two sites at one position) changes nothing: the
// sites still lead into the last build that succeeded.
class VoronoiDiagram {
  public:
    using SiteList = std::vector<std::shared_ptr<VoronoiSite>>;

    // Shares the caller's list. Checks it for duplicates (engine::Error) and queues one site
    // event per site; builds nothing.
    explicit VoronoiDiagram(std::shared_ptr<SiteList> sites);

    void Build();
    // Builds again from the sites' current positions. Two sites at one position throw
    // engine::Error and leave the diagram as it was.
    void Rebuild();

    const std::shared_ptr<SiteList>& GetSites() const { return sites_; }
    const std::vector<CircleEvent*>& GetVertices() const { return vertices_; }
    const std::vector<HalfEdge*>& GetHalfEdges() const { return beachLine_.HalfEdges; }
    float GetBound() const { return bound_; }
    void SetBound(float bound);
    // Bytes held by the two build arenas.
    std::size_t ArenaCapacity() const { return arenas_[0].Capacity() + arenas_[1].Capacity(); }

  private:
    struct QueuedSite {
        QueueKey key;
        VoronoiSite* site;
    };

    // Sorts the sites into their queue order; throws on two at one position.
    void CheckSites(std::vector<QueuedSite>& into) const;
    void Sweep();
    void HandleSiteEvent(const SiteEvent& e);
    void HandleCircleEvent(CircleEvent* c);
    void FinishEdges();
    void FinishNode(BeachLineNode* n);
    void DropPendingEvent(ArcNode* arc);
    void Queue(CircleEvent* e);

    // The pending circle events: a binary heap whose entries know their place, so an event is
    // taken out without a search.
    bool Earlier(const CircleEvent* a, const CircleEvent* b) const;
    void HeapUp(std::size_t i);
    void HeapDown(std::size_t i);
    void HeapRemove(CircleEvent* e);
    CircleEvent* HeapPop();
    void HeapPlace(std::size_t i, CircleEvent* e) {
        heap_[i] = e;
        e->heapIndex = static_cast<std::int32_t>(i);
    }

    std::shared_ptr<SiteList> sites_;
    std::vector<CircleEvent*> vertices_;
    float bound_ = 1000.0f;
    VoronoiArena arenas_[2];
    int current_ = 0;  // the arena of the last build that succeeded
    BeachLine beachLine_;

    std::vector<QueuedSite> siteQueue_;
    std::size_t nextSite_ = 0;
    bool queued_ = false;
    std::vector<CircleEvent*> heap_;
    std::uint32_t sequence_ = 0;
    // The sites of the current build, kept alive for its half-edges.
    SiteList buildSites_;
};
