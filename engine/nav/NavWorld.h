#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/world/ComponentList.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavAgent;
class Runtime;

// A point found on a navigation mesh: where, how far from the point asked about, the area of its
// polygon, and the polygon (a Detour reference into mesh `mesh`).
struct NavPoint {
    Vector3 position;
    float distance = 0.0f;
    int area = 0;
    uint32_t polygon = 0;
    uint64_t mesh = 0;
};

// The navigation state of one runtime (engine::RuntimeService): the meshes its surfaces have
// loaded (Detour meshes, each with its own query object) and the enabled agents that walk them,
// advanced once a frame in the time-driven phase (order kAgentOrder) under engine::ComponentList's
// rules.
class NavWorld {
  public:
    static constexpr int kAgentOrder = 300;

    explicit NavWorld(Runtime& runtime);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;
    void Install(Runtime& runtime, const std::shared_ptr<NavWorld>& self);

    static NavWorld& Current();
    static NavWorld* Find();

    // Loads Detour tile bytes (already checked) for an owner; false, with the reason, when Detour
    // refuses them. A second load for the same owner replaces the first.
    bool AddMesh(const Object& owner, const std::string& data, std::string& why);
    // A Detour mesh of checked tile bytes (ValidateNavMeshData) as the world loads them; none when
    // Detour refuses them. The caller frees it (dtFreeNavMesh).
    static dtNavMesh* LoadTile(const std::string& data);
    // Whether a point lies within navigation's reach (kNavMeshReach in every axis); beyond it no
    // mesh lies, and Detour is not asked.
    static bool WithinReach(const Vector3& p);
    void RemoveMesh(const Object& owner);
    size_t MeshCount() const;
    // Renewed whenever a mesh comes or goes (agents off the mesh look again).
    uint64_t Generation() const { return generation_; }

    // The nearest point within the box of half extents around p on any mesh, among polygons whose
    // area bit is in the mask; its distance is the straight distance from p.
    std::optional<NavPoint> Nearest(const Vector3& p, const Vector3& halfExtents, int32_t areaMask) const;
    // The mesh and query of a loaded mesh, by its id (none once it is gone).
    dtNavMesh* Mesh(uint64_t id) const;
    dtNavMeshQuery* Query(uint64_t id) const;

    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    const ComponentList<NavAgent>& Agents() const { return agents_; }
    // Advances every enabled agent by dt seconds.
    void Advance(float dt);

    // The others an agent steers round (NavAgent::AvoidanceNeighbours). A grid of cells keeps the
    // agents by their position on the mesh, so a search looks at the cells round the agent, nearest
    // first, not at every agent. The grid is built at the start of each frame's step and after an
    // agent joins (radii are read then), and each agent's cell follows it as it moves (AgentMoved).
    void AvoidanceNeighbours(const NavAgent& agent, std::vector<NavAgent*>& out);
    // Called by an agent whose position on the mesh changed.
    void AgentMoved(NavAgent& agent);

    // A Detour filter for an area mask (bits of areas 0–15).
    static void SetFilter(dtQueryFilter& filter, int32_t areaMask);

  private:
    struct Loaded;
    struct Grid;
    std::vector<std::unique_ptr<Loaded>> meshes_;
    ComponentList<NavAgent> agents_;
    std::unique_ptr<Grid> grid_;
    uint64_t nextId_ = 1;
    uint64_t generation_ = 1;
};

}  // namespace engine
