/*
 * Copies an arc record, so later half-edge changes leave the copy alone.
 */
#include "demo/voronoi/VoronoiRecords.h"

#include "demo/voronoi/VoronoiArena.h"

ArcSite* ArcSite::Clone(VoronoiArena& arena) const {
    ArcSite* copy = arena.Make<ArcSite>(site_);
    copy->SetHalfEdge(halfEdge_);
    return copy;
}
