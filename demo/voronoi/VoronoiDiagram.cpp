/*
 * Sweeps a line down over the sites and records the edges between their cells. Sweep merges two
 * ordered sources, the sorted siteQueue_ and the heap_ of circle events; an event that changes the
 * beach line drops the circles that no longer hold and queues the new ones. FinishEdges then gives
 * far ends to the edges still open on the beach line. The records of a build go into
 * arenas_[current_], and the other arena waits for the next sweep.
 */
#include "demo/voronoi/VoronoiDiagram.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Error.h"

// beachLine_ starts on arenas_[1] because current_ is 0, so the first Sweep builds into arena 1. A
// null list becomes an empty one.
VoronoiDiagram::VoronoiDiagram(std::shared_ptr<SiteList> sites)
    : sites_(std::move(sites)), beachLine_(arenas_[1]) {
    if (!sites_) sites_ = std::make_shared<SiteList>();
    CheckSites(siteQueue_);
    nextSite_ = 0;
    queued_ = true;
}

void VoronoiDiagram::SetBound(float bound) {
    bound_ = std::fabs(bound);
}

// Needs a list without null entries. Equal keys end up side by side after the sort, so comparing
// neighbours finds every duplicate; +0 and -0 count as one position.
void VoronoiDiagram::CheckSites(std::vector<QueuedSite>& into) const {
    std::vector<QueuedSite> order;
    order.reserve(sites_->size());
    for (const auto& s : *sites_)
        order.push_back({QueueKey(SiteEvent(s.get())), s.get()});
    EventOrderComparer less;
    std::sort(order.begin(), order.end(),
              [&](const QueuedSite& a, const QueuedSite& b) { return less(a.key, b.key); });
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (EventOrderComparer::Compare(order[i - 1].key, order[i].key) == 0) {
            throw engine::Error("Voronoi: two sites at one position (" + std::to_string(order[i].key.x) +
                                ", " + std::to_string(order[i].key.queueY) + ")");
        }
    }
    into.swap(order);
}

void VoronoiDiagram::Rebuild() {
    std::vector<QueuedSite> order;
    // May throw, so it fills a local queue before any member changes.
    CheckSites(order);
    siteQueue_.swap(order);
    nextSite_ = 0;
    heap_.clear();
    queued_ = true;
    Build();
}

void VoronoiDiagram::Build() {
    // A sweep uses up its queue: run again with nextSite_ at the end, it would yield an empty
    // diagram.
    if (queued_) {
        Sweep();
        queued_ = false;
    }
    FinishEdges();
}

void VoronoiDiagram::Sweep() {
    // The previous build's records go once this one is made; the sites leave it first, so none
    // keeps a pointer into freed memory (also one that was taken off the list since).
    for (const auto& s : buildSites_)
        s->SetHalfEdge(nullptr);
    for (const auto& s : *sites_)
        s->SetHalfEdge(nullptr);
    // The arenas take turns: the builds go into 1, 0, 1 and so on.
    const int next = 1 - current_;
    arenas_[next].Reset();
    beachLine_.Reset(arenas_[next]);
    vertices_.clear();
    heap_.clear();
    sequence_ = 0;
    buildSites_ = *sites_;
    current_ = next;
    // A diagram of n sites has fewer than 3n edges, hence fewer than 6n half-edges; 100 sites
    // reserve 600 half-edges and 208 vertices.
    beachLine_.HalfEdges.reserve(siteQueue_.size() * 6);
    vertices_.reserve(siteQueue_.size() * 2 + 8);
    heap_.reserve(siteQueue_.size());

    while (nextSite_ < siteQueue_.size() || !heap_.empty()) {
        // A site and a circle at one key: the site first (it was queued first).
        bool takeSite = nextSite_ < siteQueue_.size() &&
                        (heap_.empty() ||
                         EventOrderComparer::Compare(heap_.front()->key, siteQueue_[nextSite_].key) >= 0);
        if (takeSite) {
            SiteEvent e(siteQueue_[nextSite_++].site);
            if (!beachLine_.GetRoot()) {
                ArcSite* arcSite = arenas_[current_].Make<ArcSite>(e.GetSite());
                beachLine_.SetRoot(arenas_[current_].Make<ArcNode>(arcSite));
                beachLine_.SetFirstRowY(e.GetY());
            } else {
                HandleSiteEvent(e);
            }
        } else {
            // takeSite is false only when the heap holds an event, so HeapPop has something to
            // take.
            CircleEvent* c = HeapPop();
            HandleCircleEvent(c);
        }
    }
}

void VoronoiDiagram::HandleSiteEvent(const SiteEvent& e) {
    ArcNode* above = beachLine_.FindArcAbove(vertices_, beachLine_.GetRoot(), e);
    if (!above) return;
    // The new arc splits this one, so the three arcs of the waiting circle no longer stand in a
    // row.
    DropPendingEvent(above);
    ArcSite* arcSite = arenas_[current_].Make<ArcSite>(e.GetSite());
    BeachLine::NewEvents made = beachLine_.InsertArc(above, arcSite);
    for (int i = 0; i < made.count; ++i)
        Queue(made.events[i]);
}

void VoronoiDiagram::HandleCircleEvent(CircleEvent* c) {
    ArcNode* middle = c->GetMiddleNode();
    ArcNode* before = BeachLine::PreviousArc(middle);
    ArcNode* after = BeachLine::NextArc(middle);
    middle->SetPendingEvent(nullptr);
    // The event of an arc always has both neighbours (it is dropped when either changes).
    if (!before || !after) return;
    // An arc's half-edge follows the breakpoint on its right: the left arc gives the left/middle
    // edge, the middle arc the middle/right edge. Both are switched to the middle site's side, so
    // around its cell p ends at the new vertex and r starts there.
    HalfEdge* p = c->GetLeftArc()->GetHalfEdge();
    if (p && p->GetSite() == c->GetLeftArc()->GetSite()) p = p->GetTwin();
    HalfEdge* r = c->GetMiddleArc()->GetHalfEdge();
    if (r && r->GetSite() == c->GetRightArc()->GetSite()) r = r->GetTwin();
    if (r) r->GetTwin()->SetVertex(c);
    if (p) p->SetVertex(c);
    c->halfEdge = r;
    // In a row a b c d e with c vanishing, the events of b (a b c) and of d (c d e) both name c
    // and must go.
    DropPendingEvent(before);
    DropPendingEvent(after);
    BeachLine::NewEvents made = beachLine_.RemoveArc(c, before, middle, after);
    for (int i = 0; i < made.count; ++i)
        Queue(made.events[i]);
    vertices_.push_back(c);
}

void VoronoiDiagram::FinishEdges() {
    if (BeachLineNode* root = beachLine_.GetRoot()) FinishNode(root);
}

// Breakpoints are placed for bound_ on the way down, and each arc then closes the edge at its
// right breakpoint. The last arc has none, so a row of three arcs closes two edges.
void VoronoiDiagram::FinishNode(BeachLineNode* n) {
    if (BreakpointNode* b = n->AsBreakpoint()) {
        b->GetBreakpoint()->ComputePosition(bound_);
        if (b->left) FinishNode(b->left);
        if (b->right) FinishNode(b->right);
        return;
    }
    ArcNode* arc = n->AsArc();
    BreakpointNode* right = arc->GetRightBreakpoint();
    if (!right) return;
    Breakpoint* B = right->GetBreakpoint();
    ArcSite* L = B->GetLeftArc();
    HalfEdge* e = L->GetHalfEdge();
    if (!e) return;
    const VoronoiSite* q = e->GetSite();
    const VoronoiSite* r = e->GetTwin()->GetSite();
    const float a = (q->GetX() + r->GetX()) / 2.0f;
    VoronoiArena& arena = arenas_[current_];
    CircleEvent* end;
    if (q->GetY() != r->GetY()) {
        const float c = (q->GetY() + r->GetY()) / 2.0f;
        // The edge's slope, at right angles to the line between the sites: (0,0) and (4,2) give
        // the midpoint (2,1) and h = -2. Sites at one x give zero, a level edge.
        const float h = -1.0f / ((r->GetY() - q->GetY()) / (r->GetX() - q->GetX()));
        // The side the edge runs to: where the breakpoint goes as the sweep line goes down, at
        // right angles to the step from its left site to its right one. (The breakpoint's place
        // at the bound above the sites picks the wrong side for some edges near the top.)
        const VoronoiSite* bl = B->GetLeftArc()->GetSite();
        const VoronoiSite* br = B->GetRightArc()->GetSite();
        float t, u;
        // With bl at (0,0) and br at (4,2), the step (4,2) turned clockwise is (2,-4), so the edge
        // heads from (2,1) towards (4,-3).
        if ((bl == q && br == r) || (bl == r && br == q)) {
            t = a + (br->GetY() - bl->GetY());
            u = c - (br->GetX() - bl->GetX());
        } else {
            t = B->GetX();
            u = B->GetY();
        }
        float v = a + 10000.0f;
        float w = (c - a * h) + v * h;
        float away = 10000.0f;
        // A positive dot product puts both points on the same side of the midpoint; zero or NaN
        // takes the other side.
        if (!((v - a) * (t - a) + (w - c) * (u - c) > 0.0f)) {
            away = -10000.0f;
            v = a + away;
            w = (c - a * h) + v * h;
        }
        HalfEdge* s = e->GetSite() == L->GetSite() ? e : e->GetTwin();
        // The edge's other end may lie farther out than 10000 from the midpoint (sites nearly in
        // a line meet far away): the far end then goes 10000 beyond it, so the edge keeps its way.
        const CircleEvent* known = s->GetVertex() ? s->GetVertex() : s->GetTwin()->GetVertex();
        // Multiplying by away serves both directions: with a = 2, away = -10000 and a known end at
        // x = -15000, 150020000 exceeds 100000000 and v becomes -25000.
        if (known && (known->GetX() - a) * away >= away * away) {
            v = known->GetX() + away;
            w = (c - a * h) + v * h;
        }
        end = arena.Make<CircleEvent>(v, w);
        // Only an empty end is filled, this side first; a vertex already set stays.
        if (!s->GetVertex()) {
            s->SetVertex(end);
        } else if (!s->GetTwin()->GetVertex()) {
            s->GetTwin()->SetVertex(end);
        }
    } else {
        // Sites at one height have a vertical edge: (2,5) and (6,5) with a bound of 1000 end it at
        // (4,-1000).
        end = arena.Make<CircleEvent>(a, -bound_);
        if (!e->GetVertex()) {
            e->SetVertex(end);
        } else if (!e->GetTwin()->GetVertex()) {
            e->GetTwin()->SetVertex(end);
        }
    }
    vertices_.push_back(end);
}

void VoronoiDiagram::DropPendingEvent(ArcNode* arc) {
    if (CircleEvent* e = arc->GetPendingEvent()) {
        HeapRemove(e);
        arc->SetPendingEvent(nullptr);
    }
}

void VoronoiDiagram::Queue(CircleEvent* e) {
    // The circle waits at its lowest point: centre (3,4) and radius 5 give a queue y of -1.
    e->key = QueueKey(*e);
    e->sequence = sequence_++;
    heap_.push_back(e);
    HeapPlace(heap_.size() - 1, e);
    HeapUp(heap_.size() - 1);
}

bool VoronoiDiagram::Earlier(const CircleEvent* a, const CircleEvent* b) const {
    int c = EventOrderComparer::Compare(a->key, b->key);
    // At equal keys the event queued first wins, so the order does not hang on the heap's layout.
    return c != 0 ? c < 0 : a->sequence < b->sequence;
}

void VoronoiDiagram::HeapUp(std::size_t i) {
    CircleEvent* e = heap_[i];
    while (i > 0) {
        std::size_t parent = (i - 1) / 2;
        if (!Earlier(e, heap_[parent])) break;
        HeapPlace(i, heap_[parent]);
        i = parent;
    }
    HeapPlace(i, e);
}

void VoronoiDiagram::HeapDown(std::size_t i) {
    CircleEvent* e = heap_[i];
    const std::size_t n = heap_.size();
    for (;;) {
        std::size_t child = 2 * i + 1;
        if (child >= n) break;
        if (child + 1 < n && Earlier(heap_[child + 1], heap_[child])) ++child;
        if (!Earlier(heap_[child], e)) break;
        HeapPlace(i, heap_[child]);
        i = child;
    }
    HeapPlace(i, e);
}

void VoronoiDiagram::HeapRemove(CircleEvent* e) {
    // An event already popped has index -1 and is left alone.
    if (e->heapIndex < 0) return;
    std::size_t i = static_cast<std::size_t>(e->heapIndex);
    CircleEvent* last = heap_.back();
    heap_.pop_back();
    e->heapIndex = -1;
    if (last != e) {
        // The last entry fills the gap but may come from another branch, so it may have to rise or
        // sink. HeapUp can move it, hence HeapDown starts from its current index.
        HeapPlace(i, last);
        HeapUp(i);
        HeapDown(static_cast<std::size_t>(last->heapIndex));
    }
}

CircleEvent* VoronoiDiagram::HeapPop() {
    CircleEvent* top = heap_.front();
    HeapRemove(top);
    return top;
}
