#pragma once
#include <cstdint>

#include "demo/voronoi/Breakpoint.h"
#include "demo/voronoi/VoronoiRecords.h"

class ArcNode;
class BreakpointNode;
class CircleEvent;

// A node of the beach-line tree: an arc (a leaf) or the breakpoint between two arcs (an inner
// node). The kind is a flag, so a walk needs no virtual call.
class BeachLineNode {
  public:
    float GetX() const;
    float GetY() const;
    BeachLineNode* GetLeft() const;
    void SetLeft(BeachLineNode* n);
    void SetRight(BeachLineNode* n);
    BeachLineNode* GetRight() const;
    BeachLineNode* GetParent() const { return parent_; }
    void SetParent(BeachLineNode* n) { parent_ = n; }
    // A breakpoint recomputes its position for the sweep line at y (a failure keeps the old one).
    void Refresh(float sweepY);

    bool IsArc() const { return isArc_; }
    ArcNode* AsArc();
    BreakpointNode* AsBreakpoint();

  protected:
    explicit BeachLineNode(bool isArc) : isArc_(isArc) {}
    ~BeachLineNode() = default;

  private:
    BeachLineNode* parent_ = nullptr;
    bool isArc_;
};

// One arc of the beach line.
class ArcNode final : public BeachLineNode {
  public:
    explicit ArcNode(ArcSite* arcSite) : BeachLineNode(true), arcSite_(arcSite) {}

    ArcSite* GetArcSite() const { return arcSite_; }
    CircleEvent* GetPendingEvent() const { return pendingEvent_; }
    void SetPendingEvent(CircleEvent* e) { pendingEvent_ = e; }
    BreakpointNode* GetRightBreakpoint() const { return rightBreakpoint_; }
    void SetRightBreakpoint(BreakpointNode* n) { rightBreakpoint_ = n; }

    // The neighbouring arcs, kept by the beach line so a neighbour costs no walk.
    ArcNode* previousArc = nullptr;
    ArcNode* nextArc = nullptr;

  private:
    ArcSite* arcSite_;
    CircleEvent* pendingEvent_ = nullptr;
    BreakpointNode* rightBreakpoint_ = nullptr;
};

// The breakpoint between the last arc of its left subtree and the first of its right one.
class BreakpointNode final : public BeachLineNode {
  public:
    explicit BreakpointNode(Breakpoint* breakpoint) : BeachLineNode(false), breakpoint_(breakpoint) {}

    Breakpoint* GetBreakpoint() const { return breakpoint_; }
    void SetBreakpoint(Breakpoint* b) { breakpoint_ = b; }
    BeachLineNode* left = nullptr;
    BeachLineNode* right = nullptr;
    // Height of the subtree (an arc counts 0), which keeps the tree balanced.
    std::int32_t height = 1;

  private:
    Breakpoint* breakpoint_;
};

inline ArcNode* BeachLineNode::AsArc() {
    return isArc_ ? static_cast<ArcNode*>(this) : nullptr;
}
inline BreakpointNode* BeachLineNode::AsBreakpoint() {
    return isArc_ ? nullptr : static_cast<BreakpointNode*>(this);
}
inline float BeachLineNode::GetX() const {
    return isArc_ ? static_cast<const ArcNode*>(this)->GetArcSite()->GetSite()->GetX()
                  : static_cast<const BreakpointNode*>(this)->GetBreakpoint()->GetX();
}
inline float BeachLineNode::GetY() const {
    return isArc_ ? static_cast<const ArcNode*>(this)->GetArcSite()->GetSite()->GetY()
                  : static_cast<const BreakpointNode*>(this)->GetBreakpoint()->GetY();
}
inline BeachLineNode* BeachLineNode::GetLeft() const {
    return isArc_ ? nullptr : static_cast<const BreakpointNode*>(this)->left;
}
inline BeachLineNode* BeachLineNode::GetRight() const {
    return isArc_ ? nullptr : static_cast<const BreakpointNode*>(this)->right;
}
inline void BeachLineNode::SetLeft(BeachLineNode* n) {
    if (!isArc_) static_cast<BreakpointNode*>(this)->left = n;
}
inline void BeachLineNode::SetRight(BeachLineNode* n) {
    if (!isArc_) static_cast<BreakpointNode*>(this)->right = n;
}
inline void BeachLineNode::Refresh(float sweepY) {
    if (!isArc_) static_cast<BreakpointNode*>(this)->GetBreakpoint()->ComputePosition(sweepY);
}
