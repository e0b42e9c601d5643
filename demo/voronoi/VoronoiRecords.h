#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class HalfEdge;
class CircleEvent;
class VoronoiArena;

// An input point of the diagram; after a build it leads to the boundary of its cell.
class VoronoiSite {
  public:
    explicit VoronoiSite(const engine::Vector2& position) : position_(position) {}
    VoronoiSite(float x, float y) : position_(x, y) {}

    float GetX() const { return position_.x; }
    float GetY() const { return position_.y; }
    engine::Vector3 GetPosition() const { return {position_.x, position_.y, 0.0f}; }
    // The z is dropped.
    void SetPosition(const engine::Vector3& p) { position_ = {p.x, p.y}; }
    // The first half-edge of the cell in the latest build that reached the site, or none.
    HalfEdge* GetHalfEdge() const { return halfEdge_; }
    void SetHalfEdge(HalfEdge* h) { halfEdge_ = h; }

  private:
    engine::Vector2 position_;
    HalfEdge* halfEdge_ = nullptr;
};

// One side of an edge of the diagram: chained with the other half-edges around its site's cell and
// paired with its twin on the neighbouring site's side. Its vertex and its twin's are the two ends.
class HalfEdge {
  public:
    explicit HalfEdge(VoronoiSite* site) : site_(site) {}

    HalfEdge* GetNext() const { return next_; }
    void SetNext(HalfEdge* h) { next_ = h; }
    HalfEdge* GetPrevious() const { return previous_; }
    void SetPrevious(HalfEdge* h) { previous_ = h; }
    HalfEdge* GetTwin() const { return twin_; }
    void SetTwin(HalfEdge* h) { twin_ = h; }
    CircleEvent* GetVertex() const { return vertex_; }
    void SetVertex(CircleEvent* v) { vertex_ = v; }
    VoronoiSite* GetSite() const { return site_; }

  private:
    HalfEdge* next_ = nullptr;
    HalfEdge* previous_ = nullptr;
    HalfEdge* twin_ = nullptr;
    CircleEvent* vertex_ = nullptr;
    VoronoiSite* site_;
};

// What an arc of the beach line knows: its site and the half-edge it is drawing.
class ArcSite {
  public:
    explicit ArcSite(VoronoiSite* site) : site_(site) {}

    VoronoiSite* GetSite() const { return site_; }
    HalfEdge* GetHalfEdge() const { return halfEdge_; }
    void SetHalfEdge(HalfEdge* h) { halfEdge_ = h; }
    // A new record in the same build naming the same site and half-edge.
    ArcSite* Clone(VoronoiArena& arena) const;

  private:
    VoronoiSite* site_;
    HalfEdge* halfEdge_ = nullptr;
};

// An event of the sweep: where it is and the height of the sweep line at which it is taken.
class QueueEvent {
  public:
    virtual float GetX() const = 0;
    virtual float GetY() const = 0;
    virtual float GetQueueY() const = 0;

  protected:
    QueueEvent() = default;
    QueueEvent(const QueueEvent&) = default;
    QueueEvent& operator=(const QueueEvent&) = default;
    ~QueueEvent() = default;
};

class SiteEvent final : public QueueEvent {
  public:
    explicit SiteEvent(VoronoiSite* site) : site_(site) {}
    VoronoiSite* GetSite() const { return site_; }
    float GetX() const override { return site_->GetX(); }
    float GetY() const override { return site_->GetY(); }
    float GetQueueY() const override { return site_->GetY(); }

  private:
    VoronoiSite* site_;
};

// The key an event waits under: copies of its x and queue y, so a site moved later leaves it be.
struct QueueKey {
    float x = 0.0f;
    float queueY = 0.0f;

    QueueKey() = default;
    explicit QueueKey(const QueueEvent& e) : x(e.GetX()), queueY(e.GetQueueY()) {}
    QueueKey(float x_, float queueY_) : x(x_), queueY(queueY_) {}
};

// The sweep's order: the greater queue y first, then the smaller x. Floats are ordered totally
// (-0 equals +0, NaN below every number and equal to NaN).
class EventOrderComparer {
  public:
    // -1: a is taken before b; 1: after; 0: equal keys.
    static int Compare(const QueueKey& a, const QueueKey& b) {
        int byY = TotalCompare(b.queueY, a.queueY);
        if (byY != 0) return byY;
        return -TotalCompare(b.x, a.x);
    }
    bool operator()(const QueueKey& a, const QueueKey& b) const { return Compare(a, b) < 0; }

    static int TotalCompare(float p, float q) {
        bool pn = p != p, qn = q != q;
        if (pn || qn) return pn == qn ? 0 : (pn ? -1 : 1);
        return p < q ? -1 : (p > q ? 1 : 0);
    }
};
