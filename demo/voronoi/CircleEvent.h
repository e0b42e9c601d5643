#pragma once
#include <cstdint>

#include "demo/voronoi/BeachLineNodes.h"
#include "demo/voronoi/VoronoiRecords.h"

class VoronoiArena;

// The circle through the sites of three neighbouring arcs; once the sweep has reached the bottom
// of the circle the same record is a vertex of the diagram at its centre. A record made from a
// point alone is a vertex only (a far end of an open edge).
class CircleEvent final : public QueueEvent {
  public:
    // A half-edge attached to the vertex once the event is processed.
    HalfEdge* halfEdge = nullptr;

    // The event of three arc nodes: copies of their arc records are taken now.
    CircleEvent(ArcNode* left, ArcNode* middle, ArcNode* right, VoronoiArena& arena);
    // The three records themselves, no nodes.
    CircleEvent(ArcSite* left, ArcSite* middle, ArcSite* right);
    // A vertex only.
    CircleEvent(float x, float y) : x_(x), y_(y) {}

    float GetX() const override { return x_; }
    float GetY() const override { return y_; }
    float GetQueueY() const override { return y_ - radius_; }
    float GetRadius() const { return radius_; }

    ArcSite* GetLeftArc() const { return leftArc_; }
    ArcSite* GetMiddleArc() const { return middleArc_; }
    ArcSite* GetRightArc() const { return rightArc_; }
    ArcNode* GetMiddleNode() const { return middleNode_; }

    // Whether the circle exists (false for collinear sites); the result of the constructor's run.
    bool Exists() const { return exists_; }
    bool ComputeCircle();
    // The same circle computed in a frame rotated by the angle (degrees); false when the centre
    // is not finite there.
    bool ComputeRotatedCircle(double degrees);
    // P, M, R in this order turn clockwise or lie on one line.
    static bool IsClockwise(const CircleEvent& e);
    static bool IsClockwise(const VoronoiSite* p, const VoronoiSite* m, const VoronoiSite* r) {
        return (p->GetY() - m->GetY()) * (r->GetX() - m->GetX()) <=
               (p->GetX() - m->GetX()) * (r->GetY() - m->GetY());
    }

    // Queue bookkeeping of the builder.
    QueueKey key;
    std::uint32_t sequence = 0;
    std::int32_t heapIndex = -1;

  private:
    bool StoreCircle(float px, float py, float mx, float my, float rx, float ry);

    float radius_ = 0.0f;
    float x_ = 0.0f;
    float y_ = 0.0f;
    ArcSite* leftArc_ = nullptr;
    ArcSite* middleArc_ = nullptr;
    ArcSite* rightArc_ = nullptr;
    ArcNode* leftNode_ = nullptr;
    ArcNode* rightNode_ = nullptr;
    ArcNode* middleNode_ = nullptr;
    bool exists_ = false;
};
