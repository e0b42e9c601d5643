#pragma once
#include <vector>

#include "demo/voronoi/BeachLineNodes.h"
#include "demo/voronoi/CircleEvent.h"

class VoronoiArena;

// The beach line of the sweep: its arcs from left to right as the leaves of a tree whose inner
// nodes are the breakpoints between them. The tree is kept balanced (AVL over the breakpoints), so
// a lookup costs log n whatever the order of the sites. Its operations make the half-edges of the
// diagram and link them into the cells' chains.
class BeachLine {
  public:
    using Node = BeachLineNode;
    using ArcNode = ::ArcNode;
    using BreakpointNode = ::BreakpointNode;

    // Up to two new circle events of one operation, in the order they are to be queued.
    struct NewEvents {
        CircleEvent* events[2] = {nullptr, nullptr};
        int count = 0;
        void Add(CircleEvent* e) { events[count++] = e; }
    };

    explicit BeachLine(VoronoiArena& arena) : arena_(&arena) {}

    // Empties the line for a build into the given arena (the half-edge list keeps its memory).
    void Reset(VoronoiArena& arena);

    Node* GetRoot() const { return root_; }
    void SetRoot(Node* n);
    void SetFirstRowY(double y) { firstRowY_ = y; }

    // The arc above the site. Sites of the first row (the height of the first site) are placed
    // at the right end here and give none.
    ArcNode* FindArcAbove(std::vector<CircleEvent*>& vertices, Node* start, const SiteEvent& e);
    NewEvents InsertArc(ArcNode* above, ArcSite* arcSite);
    NewEvents RemoveArc(CircleEvent* event, ArcNode* left, ArcNode* middle, ArcNode* right);

    static ArcNode* PreviousArc(Node* n);
    static ArcNode* NextArc(Node* n);
    static Node* Predecessor(Node* n);
    static Node* Successor(Node* n);

    // Every half-edge of the build, in pairs, in order of creation.
    std::vector<HalfEdge*> HalfEdges;

  private:
    void AddFirstRowSite(std::vector<CircleEvent*>& vertices, const SiteEvent& e);
    HalfEdge* MakeTwins(VoronoiSite* a, VoronoiSite* b);
    void TestTriple(NewEvents& out, ArcNode* left, ArcNode* middle, ArcNode* right, Breakpoint* inner,
                    BreakpointNode* outer, ArcSite* outerLeft, ArcSite* outerRight);
    void ReplaceChild(BreakpointNode* parent, Node* old, Node* now);
    void Rebalance(BreakpointNode* from);
    BreakpointNode* RotateLeft(BreakpointNode* x);
    BreakpointNode* RotateRight(BreakpointNode* x);

    VoronoiArena* arena_;
    double firstRowY_ = 0.0;
    Node* root_ = nullptr;
};
