#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

class dtNavMeshQuery;
class dtPathCorridor;

namespace engine {

// Whether an agent steers round the other agents (Detour's velocity sampling at low quality) or
// walks straight through them.
enum class ObstacleAvoidance { None = 0, Low = 1 };

// A walker on the navigation mesh. While enabled on an active object it is placed on the mesh
// nearest its position (within kPlaceExtents; it keeps looking while no mesh is there) and moves
// its object in the time-driven phase: along the path to its destination (Detour's path corridor),
// speeding up by `acceleration` to `speed`, braking so that it comes to rest `stoppingDistance`
// from the end, turning its object towards where it goes by `angularSpeed` degrees a second (when
// updateRotation). A velocity set by code moves it for the next frame instead, along the surface.
// Moving its object by code places it again there (its path is planned anew).
class NavAgent : public Component {
  public:
    // How far from its position an agent, a warp or a destination finds the mesh: horizontally,
    // vertically.
    static constexpr float kPlaceHorizontal = 1.0f;
    static constexpr float kPlaceVertical = 2.0f;

    NavAgent();
    ~NavAgent() override;

    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float angularSpeed = 120.0f;
    float height = 2.0f;
    float radius = 0.5f;
    ObstacleAvoidance obstacleAvoidance = ObstacleAvoidance::Low;
    bool updateRotation = true;
    int32_t areaMask = -1;

    bool IsOnNavMesh() const { return meshId_ != 0; }
    // A path from where it stands to the mesh point nearest the target. False, with a logged
    // error, when the agent is not active and on the mesh, when the target is off the mesh, or when
    // no path leads there; the current path then stays.
    bool SetDestination(const Vector3& target);
    // The end of the current path; the last destination set, or where it stands, without one.
    Vector3 Destination() const;
    bool HasPath() const { return hasPath_; }
    // The length of the path still ahead (0 without a path).
    float RemainingDistance() const;
    // Whether its walk is over: on the mesh, and without a path, or with no corner of it ahead
    // (Detour drops corners within a centimetre), or with the rest of it within the stopping
    // distance up to kArrivalSlack (the rounding of the last step). The agent stops walking by this
    // rule, so whoever waits for an arrival asks this rather than comparing distances.
    bool HasArrived() const;
    static constexpr float kArrivalSlack = 1e-4f;
    void ResetPath();
    // Stopped, it stands (velocity 0) but keeps its path; resuming walks on.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);
    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    // Puts it on the mesh at the nearest point to p (its object too), without a path; false when
    // the mesh is not there.
    bool Warp(const Vector3& p);

    // Where it stands on the mesh (where its path starts).
    Vector3 MeshPosition() const;
    // Its avoidance looks this many seconds ahead at its speed for others to steer round, and at
    // most kMaxNeighbours of them.
    static constexpr float kAvoidanceHorizon = 2.5f;
    static constexpr int kMaxNeighbours = 6;
    // The others it steers round from where it stands: those that avoid too, active and on its
    // mesh, within its radius plus theirs plus its speed over the horizon; the nearest first (of
    // equal distance, the older), at most kMaxNeighbours.
    void AvoidanceNeighbours(std::vector<NavAgent*>& out) const;
    // Its Detour path corridor (read-only).
    const dtPathCorridor& Corridor() const { return *corridor_; }

    // Called by the navigation world.
    uint64_t MeshId() const { return meshId_; }
    void LeaveMesh();
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavWorld;
    struct Kept;
    bool Place(const Vector3& p);
    // Any change of the corridor (its position, its path) goes through here.
    void CorridorChanged();
    void Follow(float dt);
    void MoveTo(const Vector3& next);
    void Turn(const Vector3& direction, float dt);
    float PathLength() const;
    // The next corners from where it stands (Detour's findCorners): their count and coordinates.
    int NextCorners(dtNavMeshQuery* query, const float** verts) const;
    bool WithinStop(float remaining) const;

    std::unique_ptr<dtPathCorridor> corridor_;
    // The path's length and next corners as last computed, kept until the corridor changes.
    std::unique_ptr<Kept> kept_;
    int32_t gridSlot_ = -1;  // its entry in the world's grid of agents
    uint64_t meshId_ = 0;
    uint64_t generationSeen_ = 0;
    bool hasPath_ = false;
    bool stopped_ = false;
    bool velocityOverride_ = false;
    Vector3 destination_;
    bool hasDestination_ = false;
    Vector3 velocity_;
    Vector3 written_;  // where it last put its object
};

}  // namespace engine
