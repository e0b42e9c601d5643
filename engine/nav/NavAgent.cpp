/*
 * Walks an agent over a Detour navigation mesh and keeps its Transform on the surface. Place binds
 * the agent to a polygon, SetDestination loads a polygon path into the corridor, and Advance then
 * moves it by dt, through Follow or through a velocity set by the caller. Moves go through MoveTo,
 * which lets the corridor correct the position before the Transform receives it. Changes to the
 * corridor must be followed by CorridorChanged, since the path length and corners are cached. The
 * written_ position is how Advance tells its own moves from those of other code.
 */
#include "engine/nav/NavAgent.h"

#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavWorld.h"
#include "engine/world/Transform.h"

namespace engine {

namespace {

// Sizes both the corridor and the search buffer, so a path found in one is measured against the
// same limit in the other.
constexpr int kMaxPath = 1024;
constexpr int kMaxCorners = 8;
constexpr int kMaxStraight = 256;

void Put(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 Get(const float* p) {
    return {p[0], p[1], p[2]};
}
// Exact on purpose: Vector3's == accepts small differences and would miss a slight move made by
// other code.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
std::string Text(const Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

// Detour's velocity sampling, with the settings its own samples call low quality.
dtObstacleAvoidanceQuery& Avoidance() {
    // Built at first use and then shared by the agents, so Follow must reset it before adding its
    // own circles.
    static dtObstacleAvoidanceQuery* query = [] {
        auto* q = dtAllocObstacleAvoidanceQuery();
        q->init(NavAgent::kMaxNeighbours, 0);
        return q;
    }();
    return *query;
}
const dtObstacleAvoidanceParams kLowQuality{0.5f, 2.0f, 0.75f, 0.75f, 2.5f, NavAgent::kAvoidanceHorizon,
                                            33,   5,    2,     1};

// A path found by SetDestination before it replaces the corridor's (the main thread's, shared by
// every agent, so a new destination allocates nothing).
std::vector<dtPolyRef>& PathBuffer() {
    static std::vector<dtPolyRef> path(kMaxPath);
    return path;
}

struct Filter : dtQueryFilter {
    explicit Filter(int32_t mask) { NavWorld::SetFilter(*this, mask); }
};

// The next corners of a corridor's path, from where the agent stands.
struct Corners {
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int count = 0;
};

}  // namespace

// What the corridor gave last, until it changes: the walk asks for the length and the corners
// both when it steps and when its controller asks whether it arrived.
struct NavAgent::Kept {
    bool hasLength = false;
    float length = 0;
    bool hasCorners = false;
    Corners corners;
};

NavAgent::NavAgent() : corridor_(std::make_unique<dtPathCorridor>()), kept_(std::make_unique<Kept>()) {
    corridor_->init(kMaxPath);
}

// Drops both cached answers and tells the world that this agent moved. Find may give null, in
// which case only the cache is cleared.
void NavAgent::CorridorChanged() {
    kept_->hasLength = false;
    kept_->hasCorners = false;
    if (NavWorld* w = NavWorld::Find()) w->AgentMoved(*this);
}

Vector3 NavAgent::MeshPosition() const {
    return Get(corridor_->getPos());
}

// Defaulted here because unique_ptr needs the complete type of Kept to delete it.
NavAgent::~NavAgent() = default;

void NavAgent::OnEnable() {
    NavWorld::Current().AddAgent(*this);
    Place(GetTransform().Position());
}

void NavAgent::OnDisable() {
    if (NavWorld* w = NavWorld::Find()) w->RemoveAgent(*this);
    LeaveMesh();
}

// Leaves destination_ and hasDestination_ alone, so Destination still answers with the last goal
// after the path is gone.
void NavAgent::LeaveMesh() {
    meshId_ = 0;
    hasPath_ = false;
    velocityOverride_ = false;
    velocity_ = Vector3::zero;
}

// Snaps the agent to the nearest mesh point within the placing extents and starts an empty
// corridor there. On failure the mesh, corridor and path stay as they were.
bool NavAgent::Place(const Vector3& p) {
    NavWorld* world = NavWorld::Find();
    if (!world) return false;
    // Recorded before the search, so that after a failure Advance tries again only once the
    // generation changes or the Transform moves.
    generationSeen_ = world->Generation();
    written_ = GetTransform().Position();
    auto found = world->Nearest(p, Vector3(kPlaceHorizontal, kPlaceVertical, kPlaceHorizontal), areaMask);
    if (!found) return false;
    meshId_ = found->mesh;
    float at[3];
    Put(found->position, at);
    corridor_->reset(found->polygon, at);
    CorridorChanged();
    hasPath_ = false;
    GetTransform().SetPosition(found->position);
    // Read back rather than copied from found->position: Same compares exactly, so any rounding
    // inside the Transform would look like a move by other code.
    written_ = GetTransform().Position();
    return true;
}

// Success drops the path, as Place does; failure keeps it. Either way the velocity returns to zero
// once the agent is enabled.
bool NavAgent::Warp(const Vector3& p) {
    if (!IsActiveAndEnabled()) return false;
    const uint64_t before = meshId_;
    const bool placed = Place(p);
    if (!placed) meshId_ = before;  // a failed warp leaves it where it was
    velocity_ = Vector3::zero;
    velocityOverride_ = false;
    return placed;
}

// Searches into the shared buffer and touches the corridor only after every check has passed, so a
// failed call logs an error and leaves the old path and destination in use.
bool NavAgent::SetDestination(const Vector3& target) {
    auto fail = [&](const char* why) {
        Log::Error("NavAgent " + GetName() + ": SetDestination " + Text(target) + " failed: " + why);
        return false;
    };
    if (!IsActiveAndEnabled() || !IsOnNavMesh())
        return fail("the agent is not active on the navigation mesh");
    if (!NavWorld::WithinReach(target)) return fail("the point is off the navigation mesh");
    NavWorld& world = NavWorld::Current();
    dtNavMeshQuery* query = world.Query(meshId_);
    if (!query) return fail("its navigation mesh is gone");
    Filter filter(areaMask);
    float centre[3], end[3];
    Put(target, centre);
    const float extents[3] = {kPlaceHorizontal, kPlaceVertical, kPlaceHorizontal};
    dtPolyRef endRef = 0;
    if (dtStatusFailed(query->findNearestPoly(centre, extents, &filter, &endRef, end)) || endRef == 0)
        return fail("the point is off the navigation mesh");
    std::vector<dtPolyRef>& path = PathBuffer();
    int count = 0;
    const dtStatus status = query->findPath(corridor_->getFirstPoly(), endRef, corridor_->getPos(), end,
                                            &filter, path.data(), &count, kMaxPath);
    // Detour can succeed with a partial path that ends at the closest polygon it reached;
    // comparing the last polygon with endRef turns that into a failure.
    if (dtStatusFailed(status) || count == 0 || path[size_t(count - 1)] != endRef)
        return fail("no path leads there");
    corridor_->setCorridor(end, path.data(), count);
    CorridorChanged();
    hasPath_ = true;
    // Keeps the point snapped to the mesh, which may differ from the requested target.
    destination_ = Get(end);
    hasDestination_ = true;
    return true;
}

Vector3 NavAgent::Destination() const {
    return hasDestination_ ? destination_ : GetTransform().Position();
}

// Shrinks the corridor to the polygon underfoot. With hasPath_ false, HasArrived then answers true
// while the agent is on the mesh.
void NavAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = Vector3::zero;
    if (IsOnNavMesh()) {
        corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
        CorridorChanged();
    }
}

// The path is kept, so clearing the flag resumes the walk, accelerating from rest.
void NavAgent::SetStopped(bool stopped) {
    stopped_ = stopped;
    if (stopped) velocity_ = Vector3::zero;
}

// Takes effect for a single Advance, which clears the flag; velocity_ itself remains as the
// starting speed for a following path step.
void NavAgent::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    velocityOverride_ = true;
}

// Adds up the straight segments from the agent to the target and caches the sum. With points
// (0,0,0), (3,0,0) and (3,0,4), the last being the target, the sum is 0 + 3 + 4 = 7 and the final
// leg adds 0. Without a path the answer is 0, so callers check hasPath_ first to tell that from
// arrival.
float NavAgent::PathLength() const {
    NavWorld* world = NavWorld::Find();
    dtNavMeshQuery* query = world ? world->Query(meshId_) : nullptr;
    if (!query || !hasPath_) return 0;
    if (kept_->hasLength) return kept_->length;
    float straight[kMaxStraight * 3];
    int count = 0;
    query->findStraightPath(corridor_->getPos(), corridor_->getTarget(), corridor_->getPath(),
                            corridor_->getPathCount(), straight, nullptr, nullptr, &count, kMaxStraight);
    float length = 0;
    Vector3 from = Get(corridor_->getPos());
    for (int i = 0; i < count; ++i) {
        const Vector3 p = Get(straight + 3 * i);
        length += Vector3::Distance(from, p);
        from = p;
    }
    // A path longer than the buffer: the rest as the crow flies.
    kept_->length = length + Vector3::Distance(from, Get(corridor_->getTarget()));
    kept_->hasLength = true;
    return kept_->length;
}

// The returned pointer refers to kept_, whose contents are overwritten when corners are fetched
// after the next corridor change.
int NavAgent::NextCorners(dtNavMeshQuery* query, const float** verts) const {
    Kept& k = *kept_;
    if (!k.hasCorners) {
        const Filter filter(areaMask);  // Detour's corners ask no filter; the call takes one
        k.corners.count = corridor_->findCorners(k.corners.verts, k.corners.flags, k.corners.polys,
                                                 kMaxCorners, query, &filter);
        k.hasCorners = true;
    }
    *verts = k.corners.verts;
    return k.corners.count;
}

float NavAgent::RemainingDistance() const {
    return PathLength();
}

bool NavAgent::WithinStop(float remaining) const {
    return remaining - stoppingDistance <= kArrivalSlack;
}

bool NavAgent::HasArrived() const {
    if (!IsOnNavMesh()) return false;
    if (!hasPath_) return true;
    NavWorld* world = NavWorld::Find();
    dtNavMeshQuery* query = world ? world->Query(meshId_) : nullptr;
    if (!query) return false;
    const float* verts = nullptr;
    return WithinStop(PathLength()) || NextCorners(query, &verts) == 0;
}

// The corridor slides the requested point along the mesh, so the Transform gets the corridor's
// result, which can differ from next.
void NavAgent::MoveTo(const Vector3& next) {
    NavWorld* world = NavWorld::Find();
    dtNavMeshQuery* query = world ? world->Query(meshId_) : nullptr;
    if (!query) return;
    Filter filter(areaMask);
    float p[3];
    Put(next, p);
    corridor_->movePosition(p, query, &filter);
    CorridorChanged();
    GetTransform().SetPosition(Get(corridor_->getPos()));
    written_ = GetTransform().Position();
}

void NavAgent::Turn(const Vector3& direction, float dt) {
    const Vector3 flat(direction.x, 0, direction.z);
    // Height is ignored so the agent stays upright, and a near-zero direction is skipped because
    // it gives no heading to look along.
    if (!updateRotation || flat.sqrMagnitude() < 1e-12f) return;
    Transform& t = GetTransform();
    t.SetRotation(Quaternion::RotateTowards(t.Rotation(), Quaternion::LookRotation(flat), angularSpeed * dt));
    written_ = t.Position();
}

// The order matters: first get onto the mesh, then accept moves by other code, then a velocity
// override, and only then the path. An override therefore works even while stopped or without a
// path.
void NavAgent::Advance(float dt) {
    NavWorld* world = NavWorld::Find();
    if (!world) return;
    const Vector3 here = GetTransform().Position();
    if (!IsOnNavMesh()) {
        if (world->Generation() != generationSeen_ || !Same(here, written_)) Place(here);
        return;
    }
    if (!Same(here, written_)) {
        // Moved by code: placed again there, on the way to the same destination.
        const bool hadPath = hasPath_;
        if (!Place(here)) {
            LeaveMesh();
            return;
        }
        // Place cleared hasPath_ but not destination_, so the route can be searched again from the
        // new spot.
        if (hadPath && !SetDestination(destination_)) hasPath_ = false;
    }
    if (velocityOverride_) {
        velocityOverride_ = false;
        MoveTo(GetTransform().Position() + velocity_ * dt);
        Turn(velocity_, dt);
        return;
    }
    if (!hasPath_ || stopped_) {
        velocity_ = Vector3::zero;
        return;
    }
    Follow(dt);
}

void NavAgent::AvoidanceNeighbours(std::vector<NavAgent*>& out) const {
    out.clear();
    if (NavWorld* world = NavWorld::Find()) world->AvoidanceNeighbours(*this, out);
}

void NavAgent::Follow(float dt) {
    NavWorld& world = *NavWorld::Find();
    dtNavMeshQuery* query = world.Query(meshId_);
    if (!query) return;
    const float* cornerVerts = nullptr;
    const int corners = NextCorners(query, &cornerVerts);
    const float remaining = PathLength();
    // Distance left before the stopping point; past the check below it is greater than
    // kArrivalSlack.
    const float room = remaining - stoppingDistance;
    if (corners == 0 || WithinStop(remaining)) {  // the rule HasArrived answers
        velocity_ = Vector3::zero;
        return;
    }
    // Copies: the moves below change the corridor, and so what it keeps.
    float cornerCopy[kMaxCorners * 3];
    std::copy(cornerVerts, cornerVerts + 3 * corners, cornerCopy);
    cornerVerts = cornerCopy;
    const Vector3 pos = Get(corridor_->getPos());
    // Towards the first corner, no faster than lets it stop where it should.
    const float allowed = acceleration > 0 ? std::min(speed, std::sqrt(2 * acceleration * room)) : speed;
    Vector3 heading = Get(cornerVerts) - pos;
    heading.y = 0;
    Vector3 desired = heading.sqrMagnitude() > 0 ? heading.normalized() * allowed : Vector3::zero;

    bool avoided = false;
    if (obstacleAvoidance != ObstacleAvoidance::None) {
        dtObstacleAvoidanceQuery& avoid = Avoidance();
        avoid.reset();
        // Static to reuse its storage between calls; AvoidanceNeighbours clears it before filling
        // it.
        static std::vector<NavAgent*> near;
        AvoidanceNeighbours(near);
        for (NavAgent* other : near) {
            float p[3], v[3];
            Put(other->MeshPosition(), p);
            Put(other->velocity_, v);
            // The neighbour's current velocity also stands in for its desired one.
            avoid.addCircle(p, other->radius, v, v);
        }
        if (!near.empty()) {
            float p[3], v[3], dv[3], nv[3];
            Put(pos, p);
            Put(velocity_, v);
            Put(desired, dv);
            avoid.sampleVelocityAdaptive(p, radius, allowed, v, dv, nv, &kLowQuality);
            desired = Get(nv);
            avoided = true;
        }
    }

    // Limits the change of velocity, not the speed: with acceleration 8 and dt 0.02 it shifts by
    // at most 0.16 per call.
    Vector3 change = desired - velocity_;
    const float maxChange = acceleration * dt;
    if (change.magnitude() > maxChange) change = change.normalized() * maxChange;
    velocity_ += change;
    // Capped by room so that a long dt cannot carry the agent beyond the stopping point.
    float step = std::min(velocity_.magnitude() * dt, room);
    if (step <= 0) return;

    // The sampled velocity may point away from the corners, so the step goes straight along it and
    // the corridor corrects the result.
    if (avoided) {
        MoveTo(pos + velocity_.normalized() * step);
    } else {
        // Along the corners of the path, one straight move to each, so that a step round a corner
        // keeps to the path.
        Vector3 at = pos;
        // With step 0.5 and the first corner 0.3 away, the agent reaches that corner and spends
        // the other 0.2 towards the second.
        for (int i = 0; i < corners && step > 0; ++i) {
            const Vector3 corner = Get(cornerVerts + 3 * i);
            const float length = Vector3::Distance(at, corner);
            if (length <= step) {
                at = corner;
                step -= length;
            } else {
                // Here length exceeds a positive step, so the division cannot be by zero.
                at = at + (corner - at) * (step / length);
                step = 0;
            }
            MoveTo(at);
        }
    }
    Turn(velocity_, dt);
}

}  // namespace engine
