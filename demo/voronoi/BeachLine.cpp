/*
 * Keeps the arcs of a downward sweep in a balanced tree and creates the diagram's half-edges as
 * arcs appear and vanish. For a site, FindArcAbove gives the arc to split and InsertArc splits it;
 * for a circle event, RemoveArc takes the squeezed arc out. Both end by testing the newly adjacent
 * triples and return the circle events found. Each arc also knows its neighbours and the
 * breakpoint on its right, and these links must change together with the tree. New nodes and
 * records come from the arena, and nothing here frees them.
 */
#include "demo/voronoi/BeachLine.h"

#include <algorithm>

#include "demo/voronoi/VoronoiArena.h"

namespace {

int HeightOf(const BeachLineNode* n) {
    return n->IsArc() ? 0 : static_cast<const BreakpointNode*>(n)->height;
}

void UpdateHeight(BreakpointNode* n) {
    n->height = 1 + std::max(HeightOf(n->left), HeightOf(n->right));
}

// The arc's side of the edge it draws: the named half-edge, or its twin when that belongs to the
// neighbour.
HalfEdge* SideOf(ArcSite* arc) {
    // Two arcs can name the same half-edge, so the site decides which of the twins is meant. The
    // result is null when the arc has no edge yet, which LinkAfter ignores.
    HalfEdge* h = arc->GetHalfEdge();
    if (h && h->GetSite() != arc->GetSite()) h = h->GetTwin();
    return h;
}

// Links h into the chain right after t.
void LinkAfter(HalfEdge* t, HalfEdge* h) {
    if (!t || !h) return;
    // The old successor is read before it is overwritten: t, u becomes t, h, u. When t was the end
    // of the chain, the next link of h is left alone.
    HalfEdge* u = t->GetNext();
    t->SetNext(h);
    h->SetPrevious(t);
    if (u) {
        h->SetNext(u);
        u->SetPrevious(h);
    }
}

}  // namespace

// The first-row height goes back to 0 here, so SetFirstRowY has to follow before sites are looked
// up.
void BeachLine::Reset(VoronoiArena& arena) {
    arena_ = &arena;
    firstRowY_ = 0.0;
    root_ = nullptr;
    HalfEdges.clear();
}

void BeachLine::SetRoot(Node* n) {
    root_ = n;
    if (n) n->SetParent(nullptr);
}

// Returns the half-edge of a; that of b is its twin. The pair is appended together, so twins stay
// next to each other in HalfEdges.
HalfEdge* BeachLine::MakeTwins(VoronoiSite* a, VoronoiSite* b) {
    HalfEdge* h1 = arena_->Make<HalfEdge>(a);
    HalfEdge* h2 = arena_->Make<HalfEdge>(b);
    h1->SetTwin(h2);
    h2->SetTwin(h1);
    HalfEdges.push_back(h1);
    HalfEdges.push_back(h2);
    return h1;
}

// start must not be null, so the first arc has to be in the tree already. A null result means the
// site has been placed and there is no arc to split.
BeachLine::ArcNode* BeachLine::FindArcAbove(std::vector<CircleEvent*>& vertices, Node* start,
                                            const SiteEvent& e) {
    const float x = e.GetX(), y = e.GetY();
    // The first row: the sites at the very height of the first site, whose arcs are vertical rays
    // side by side (they come in order of x). Only an exact match belongs to it; a site just
    // below is an ordinary site.
    if (static_cast<double>(y) == firstRowY_) {
        AddFirstRowSite(vertices, e);
        return nullptr;
    }
    Node* n = start;
    while (!n->IsArc()) {
        BreakpointNode* b = n->AsBreakpoint();
        // At the site's own height: an arc whose site lies on the sweep line is the ray at its x.
        b->GetBreakpoint()->ComputePosition(y);
        // A site right under a breakpoint splits the arc on its left (the new arc's circle with
        // the right neighbour closes at once), so every site gets its cell.
        n = x > b->GetBreakpoint()->GetX() ? b->right : b->left;
    }
    return n->AsArc();
}

// Appends the site's arc to the right of the last one. The rightmost leaf Q is replaced by a
// breakpoint node holding Q and the new arc.
void BeachLine::AddFirstRowSite(std::vector<CircleEvent*>& vertices, const SiteEvent& e) {
    VoronoiSite* site = e.GetSite();
    ArcSite* arcSite = arena_->Make<ArcSite>(site);
    ArcNode* A = arena_->Make<ArcNode>(arcSite);
    Node* q = root_;
    while (!q->IsArc())
        q = q->GetRight();
    ArcNode* Q = q->AsArc();
    VoronoiSite* qSite = Q->GetArcSite()->GetSite();

    HalfEdge* h1 = MakeTwins(qSite, site);
    HalfEdge* h2 = h1->GetTwin();
    if (HalfEdge* first = qSite->GetHalfEdge()) {
        HalfEdge* last = first;
        // The counter bounds the walk by the number of half-edges, so it ends even if the chain
        // loops without coming back to first.
        for (std::size_t left = HalfEdges.size(); left > 0 && last->GetNext() && last->GetNext() != first;
             --left)
            last = last->GetNext();
        last->SetNext(h1);
        h1->SetPrevious(last);
    } else {
        qSite->SetHalfEdge(h1);
    }
    Q->GetArcSite()->SetHalfEdge(h1);
    // Both arcs name h1, although it belongs to the left site; SideOf finds the twin for the right
    // one.
    arcSite->SetHalfEdge(h1);
    site->SetHalfEdge(h2);

    Breakpoint* B = arena_->Make<Breakpoint>(Q->GetArcSite(), arcSite);
    BreakpointNode* N = arena_->Make<BreakpointNode>(B);
    Q->SetRightBreakpoint(N);
    BreakpointNode* P = Q->GetParent() ? Q->GetParent()->AsBreakpoint() : nullptr;
    if (!P) {
        SetRoot(N);
    } else {
        P->right = N;
        N->SetParent(P);
    }
    N->left = Q;
    Q->SetParent(N);
    N->right = A;
    A->SetParent(N);
    Q->nextArc = A;
    A->previousArc = Q;

    B->ComputePosition(e.GetY());
    // Two sites at one height are separated by a vertical line halfway between them: x = 1 and x =
    // 3 give 2. This replaces the position just computed, and the edge starts at a vertex far
    // above the sites.
    B->SetX((e.GetX() + qSite->GetX()) * 0.5f);
    B->SetY(e.GetY() + 9000000.0f);
    CircleEvent* start = arena_->Make<CircleEvent>(B->GetX(), B->GetY());
    h1->SetVertex(start);
    start->halfEdge = h1;
    vertices.push_back(start);
    if (P) Rebalance(P);
}

// Splits A around the new site: prev, A, next becomes prev, A, M, R, next. A keeps its node as the
// left part, and R gets a clone of its arc site, so that the two parts can name different
// half-edges.
BeachLine::NewEvents BeachLine::InsertArc(ArcNode* A, ArcSite* S) {
    NewEvents out;
    VoronoiSite* p = A->GetArcSite()->GetSite();
    VoronoiSite* q = S->GetSite();
    HalfEdge* h1 = MakeTwins(p, q);
    HalfEdge* h2 = h1->GetTwin();
    if (!p->GetHalfEdge()) p->SetHalfEdge(h1);
    q->SetHalfEdge(h2);
    // Read before h1 replaces it, because the right part goes on with this edge.
    HalfEdge* r = A->GetArcSite()->GetHalfEdge();
    A->GetArcSite()->SetHalfEdge(h1);
    S->SetHalfEdge(h1);

    ArcNode* prev = A->previousArc;
    ArcNode* next = A->nextArc;
    BreakpointNode* oldRight = A->GetRightBreakpoint();

    ArcNode* M = arena_->Make<ArcNode>(S);
    ArcSite* C = A->GetArcSite()->Clone(*arena_);
    ArcNode* R = arena_->Make<ArcNode>(C);
    Breakpoint* B1 = arena_->Make<Breakpoint>(A->GetArcSite(), S);
    Breakpoint* B2 = arena_->Make<Breakpoint>(S, C);
    // At the site's own height the new arc has no width, so both breakpoints are placed for a
    // sweep line one unit lower.
    B1->ComputePosition(q->GetY() - 1.0f);
    B2->ComputePosition(q->GetY() - 1.0f);
    BreakpointNode* N1 = arena_->Make<BreakpointNode>(B1);
    BreakpointNode* N2 = arena_->Make<BreakpointNode>(B2);
    A->SetRightBreakpoint(N1);
    M->SetRightBreakpoint(N2);

    BreakpointNode* P = A->GetParent() ? A->GetParent()->AsBreakpoint() : nullptr;
    if (P) {
        ReplaceChild(P, A, N1);
    } else {
        SetRoot(N1);
    }
    N1->left = A;
    A->SetParent(N1);
    N1->right = N2;
    N2->SetParent(N1);
    N2->left = M;
    M->SetParent(N2);
    N2->right = R;
    R->SetParent(N2);
    // N2 holds two arcs and N1 holds an arc and N2. The heights are set by hand because Rebalance
    // starts above them, at P.
    N2->height = 1;
    N1->height = 2;

    A->nextArc = M;
    M->previousArc = A;
    M->nextArc = R;
    R->previousArc = M;
    R->nextArc = next;
    if (next) next->previousArc = R;

    if (r) {
        C->SetHalfEdge(r);
        LinkAfter(SideOf(C), h1);
    }
    if (prev) {
        TestTriple(out, prev, A, M, B1, prev->GetRightBreakpoint(), prev->GetArcSite(), A->GetArcSite());
    }
    // Without a right neighbour, R has no breakpoint on that side and its arc site names the new
    // edge. This comes after the linking above, which still needs r.
    if (!next) {
        C->SetHalfEdge(h1);
    } else {
        R->SetRightBreakpoint(oldRight);
        TestTriple(out, M, R, next, B2, oldRight, C, next->GetArcSite());
    }
    if (P) Rebalance(P);
    return out;
}

// L, M and R must be consecutive arcs. M goes with its parent breakpoint, and the other breakpoint
// beside M stays to separate L from R.
BeachLine::NewEvents BeachLine::RemoveArc(CircleEvent* E, ArcNode* L, ArcNode* M, ArcNode* R) {
    NewEvents out;
    HalfEdge* h1 = MakeTwins(L->GetArcSite()->GetSite(), R->GetArcSite()->GetSite());
    HalfEdge* h2 = h1->GetTwin();
    h1->SetVertex(E);

    Breakpoint* B = arena_->Make<Breakpoint>(L->GetArcSite(), R->GetArcSite());
    BreakpointNode* survivor = L->GetRightBreakpoint();
    // If M is a right child, its parent is the breakpoint between L and M, so the one between M
    // and R survives and becomes L's right breakpoint. Otherwise the parent lies between M and R,
    // and L keeps the one it has.
    if (survivor == M->GetParent()) {
        survivor = M->GetRightBreakpoint();
        L->SetRightBreakpoint(survivor);
    }
    survivor->SetBreakpoint(B);

    LinkAfter(SideOf(L->GetArcSite()), h1);
    LinkAfter(SideOf(R->GetArcSite()), h2);
    L->GetArcSite()->SetHalfEdge(h1);

    BreakpointNode* P = M->GetParent()->AsBreakpoint();
    Node* O = P->left == M ? P->right : P->left;
    BreakpointNode* G = P->GetParent() ? P->GetParent()->AsBreakpoint() : nullptr;
    if (G) {
        ReplaceChild(G, P, O);
    } else {
        SetRoot(O);
    }
    M->SetParent(nullptr);
    L->nextArc = R;
    R->previousArc = L;
    if (G) Rebalance(G);

    // The right triple is tested first here, while InsertArc starts with the left one. The order
    // matters because the events are returned in it.
    if (ArcNode* next = R->nextArc) {
        TestTriple(out, L, R, next, B, R->GetRightBreakpoint(), R->GetArcSite(), next->GetArcSite());
    }
    if (ArcNode* prev = L->previousArc) {
        TestTriple(out, prev, L, R, B, prev->GetRightBreakpoint(), prev->GetArcSite(), L->GetArcSite());
    }
    return out;
}

void BeachLine::TestTriple(NewEvents& out, ArcNode* left, ArcNode* middle, ArcNode* right, Breakpoint* inner,
                           BreakpointNode* outer, ArcSite* outerLeft, ArcSite* outerRight) {
    // The outer breakpoint is reused while it still joins these two arc sites. After a split the
    // one right of R still names A's arc site, so it is replaced. This is done before the
    // orientation test, since the tree needs it even when no event follows.
    Breakpoint* fresh = outer->GetBreakpoint();
    if (fresh->GetLeftArc() != outerLeft || fresh->GetRightArc() != outerRight) {
        fresh = arena_->Make<Breakpoint>(outerLeft, outerRight);
        outer->SetBreakpoint(fresh);
    }
    // The orientation first: most triples fail it, and then no event is made at all.
    if (!CircleEvent::IsClockwise(left->GetArcSite()->GetSite(), middle->GetArcSite()->GetSite(),
                                  right->GetArcSite()->GetSite())) {
        return;
    }
    CircleEvent* e = arena_->Make<CircleEvent>(left, middle, right, *arena_);
    if (!e->Exists()) return;
    inner->ComputePosition(e->GetQueueY());
    fresh->ComputePosition(e->GetQueueY());
    middle->SetPendingEvent(e);
    out.Add(e);
}

void BeachLine::ReplaceChild(BreakpointNode* parent, Node* old, Node* now) {
    if (parent->left == old) {
        parent->left = now;
    } else {
        parent->right = now;
    }
    now->SetParent(parent);
}

// Turns x(a, y(b, c)) into y(x(a, b), c), which keeps the order of the arcs. Nodes are relinked
// and not copied, so the arcs' pointers to their right breakpoints stay valid. The right child of
// x must be a breakpoint.
BreakpointNode* BeachLine::RotateLeft(BreakpointNode* x) {
    BreakpointNode* y = x->right->AsBreakpoint();
    BreakpointNode* parent = x->GetParent() ? x->GetParent()->AsBreakpoint() : nullptr;
    x->right = y->left;
    x->right->SetParent(x);
    if (parent) {
        ReplaceChild(parent, x, y);
    } else {
        SetRoot(y);
    }
    y->left = x;
    x->SetParent(y);
    // x is now below y, so its height has to be settled first.
    UpdateHeight(x);
    UpdateHeight(y);
    return y;
}

BreakpointNode* BeachLine::RotateRight(BreakpointNode* x) {
    BreakpointNode* y = x->left->AsBreakpoint();
    BreakpointNode* parent = x->GetParent() ? x->GetParent()->AsBreakpoint() : nullptr;
    x->left = y->right;
    x->left->SetParent(x);
    if (parent) {
        ReplaceChild(parent, x, y);
    } else {
        SetRoot(y);
    }
    y->right = x;
    x->SetParent(y);
    UpdateHeight(x);
    UpdateHeight(y);
    return y;
}

// Walks up from n, restoring heights and rotating where the sides differ by more than one. If an
// arc beside another arc is split, its side has height 2 against 0; when that side leans inward,
// it is rotated first, then n.
void BeachLine::Rebalance(BreakpointNode* n) {
    while (n) {
        const int before = n->height;
        UpdateHeight(n);
        const int balance = HeightOf(n->left) - HeightOf(n->right);
        if (balance > 1) {
            // A side that is higher by two has a height of at least 2, so it is a breakpoint and
            // the cast cannot give null.
            BreakpointNode* l = n->left->AsBreakpoint();
            if (HeightOf(l->left) < HeightOf(l->right)) RotateLeft(l);
            n = RotateRight(n);
        } else if (balance < -1) {
            BreakpointNode* r = n->right->AsBreakpoint();
            if (HeightOf(r->right) < HeightOf(r->left)) RotateRight(r);
            n = RotateLeft(n);
        } else if (n->height == before) {
            // Nothing above changes: the walk may stop (a removal can still shrink a subtree by
            // a level, so only an unchanged height ends it).
            break;
        }
        Node* up = n->GetParent();
        n = up ? up->AsBreakpoint() : nullptr;
    }
}

// For a breakpoint, this is the rightmost arc of its left subtree. For an arc it is the stored
// neighbour, null at the left end.
BeachLine::ArcNode* BeachLine::PreviousArc(Node* n) {
    if (n->IsArc()) return n->AsArc()->previousArc;
    Node* m = n->GetLeft();
    while (!m->IsArc())
        m = m->GetRight();
    return m->AsArc();
}

BeachLine::ArcNode* BeachLine::NextArc(Node* n) {
    if (n->IsArc()) return n->AsArc()->nextArc;
    Node* m = n->GetRight();
    while (!m->IsArc())
        m = m->GetLeft();
    return m->AsArc();
}

// The next node in order, in which arcs and breakpoints alternate: from an arc it gives the
// breakpoint on its right, and from the last arc null.
BeachLineNode* BeachLine::Successor(Node* n) {
    if (Node* r = n->GetRight()) {
        while (r->GetLeft())
            r = r->GetLeft();
        return r;
    }
    // Climbs while n is a right child, since such a parent comes earlier in the order.
    Node* p = n->GetParent();
    while (p && p->GetRight() == n) {
        n = p;
        p = p->GetParent();
    }
    return p;
}

BeachLineNode* BeachLine::Predecessor(Node* n) {
    if (Node* l = n->GetLeft()) {
        while (l->GetRight())
            l = l->GetRight();
        return l;
    }
    Node* p = n->GetParent();
    while (p && p->GetLeft() == n) {
        n = p;
        p = p->GetParent();
    }
    return p;
}
