#include "engine/nav/NavWorld.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/NavMeshAsset.h"

#include "engine/nav/NavAgent.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/RuntimeService.h"

namespace engine {

struct NavWorld::Loaded {
    const Object* owner = nullptr;
    uint64_t id = 0;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    ~Loaded() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

// The agents by position: each in one cell of a square grid on the ground plane, the cells hashed
// into buckets of linked entries. Entries are kept between frames, so a warm grid allocates nothing.
struct NavWorld::Grid {
    struct Entry {
        std::shared_ptr<ObjectLife> life;  // the agent's: it is alive while life->object is set
        NavAgent* agent = nullptr;         // none once it left
        Vector3 at;                        // its position on the mesh
        int32_t x = 0, z = 0;
        int32_t next = -1, prev = -1;
    };
    static constexpr float kMinCell = 1.0f;

    std::vector<Entry> entries;
    std::vector<int32_t> heads;
    float cell = 4.0f;
    float largestRadius = 0;
    float largestReach = 0;  // asked since the grid was built: the next grid's cells are a quarter of it
    bool stale = true;

    int32_t Coord(float v) const {
        const float c = std::floor(v / cell);
        return c > -1e9f && c < 1e9f ? static_cast<int32_t>(c) : 0;  // a point beyond reach or none
    }
    size_t Bucket(int32_t x, int32_t z) const {
        return ((static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(z) * 19349663u)) &
               (heads.size() - 1);
    }
    void Link(int32_t i) {
        Entry& e = entries[size_t(i)];
        int32_t& head = heads[Bucket(e.x, e.z)];
        e.prev = -1;
        e.next = head;
        if (head >= 0) entries[size_t(head)].prev = i;
        head = i;
    }
    void Unlink(int32_t i) {
        Entry& e = entries[size_t(i)];
        if (e.prev >= 0)
            entries[size_t(e.prev)].next = e.next;
        else
            heads[Bucket(e.x, e.z)] = e.next;
        if (e.next >= 0) entries[size_t(e.next)].prev = e.prev;
        e.next = e.prev = -1;
    }
    int32_t SlotOf(const NavAgent& agent) const {
        const int32_t i = agent.gridSlot_;
        return i >= 0 && size_t(i) < entries.size() && entries[size_t(i)].agent == &agent ? i : -1;
    }

    void Build(const ComponentList<NavAgent>& agents) {
        if (largestReach > 0)
            cell = std::isfinite(largestReach) ? std::max(kMinCell, largestReach * 0.25f) : 1e30f;
        largestReach = 0;
        largestRadius = 0;
        entries.clear();
        for (const Handle<NavAgent>& h : agents) {
            NavAgent* a = h.Get();
            if (!a) continue;
            if (a->radius > largestRadius) largestRadius = a->radius;
            const Vector3 p = a->MeshPosition();
            a->gridSlot_ = static_cast<int32_t>(entries.size());
            entries.push_back(Entry{a->Life(), a, p, Coord(p.x), Coord(p.z)});
        }
        size_t buckets = 16;
        while (buckets < 2 * entries.size())
            buckets *= 2;
        heads.assign(buckets, -1);
        for (size_t i = 0; i < entries.size(); ++i)
            Link(static_cast<int32_t>(i));
        stale = false;
    }
};

NavWorld::NavWorld(Runtime&) : grid_(std::make_unique<Grid>()) {}

NavWorld::~NavWorld() = default;

void NavWorld::Install(Runtime& runtime, const std::shared_ptr<NavWorld>& self) {
    runtime.AddPhaseHook(
        FramePhase::TimeDriven, [self] { self->Advance(Clock::Delta()); }, kAgentOrder);
}

NavWorld& NavWorld::Current() {
    return RuntimeService<NavWorld>::Current();
}

NavWorld* NavWorld::Find() {
    return RuntimeService<NavWorld>::Find();
}

void NavWorld::SetFilter(dtQueryFilter& filter, int32_t areaMask) {
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<uint32_t>(areaMask) & 0xFFFFu));
    filter.setExcludeFlags(0);
}

dtNavMesh* NavWorld::LoadTile(const std::string& data) {
    dtMeshHeader header;
    if (data.size() < sizeof header) return nullptr;
    std::memcpy(&header, data.data(), sizeof header);
    // The tile sits in a grid of slots four times navigation's reach wide: every point within
    // reach of the tile falls in its slot, and a query box within reach touches at most two slots
    // a side, however small the tile (Detour walks every slot a box touches).
    dtNavMeshParams params{};
    std::memcpy(params.orig, header.bmin, sizeof params.orig);
    params.tileWidth = params.tileHeight = 4 * kNavMeshReach;
    params.maxTiles = 1;
    params.maxPolys = header.polyCount;
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh) return nullptr;
    // Detour keeps the tile's memory and frees it with the mesh.
    auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (bytes) std::memcpy(bytes, data.data(), data.size());
    if (!bytes || dtStatusFailed(mesh->init(&params)) ||
        dtStatusFailed(mesh->addTile(bytes, static_cast<int>(data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(bytes);  // not taken
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return mesh;
}

bool NavWorld::WithinReach(const Vector3& p) {
    return std::fabs(p.x) <= kNavMeshReach && std::fabs(p.y) <= kNavMeshReach &&
           std::fabs(p.z) <= kNavMeshReach;
}

bool NavWorld::AddMesh(const Object& owner, const std::string& data, std::string& why) {
    RemoveMesh(owner);
    auto loaded = std::make_unique<Loaded>();
    loaded->owner = &owner;
    loaded->id = nextId_++;
    loaded->mesh = LoadTile(data);
    loaded->query = dtAllocNavMeshQuery();
    if (!loaded->mesh || !loaded->query) {
        why = "Detour refused the tile";
        return false;
    }
    if (dtStatusFailed(loaded->query->init(loaded->mesh, 4096))) {
        why = "Detour could not make a query for the mesh";
        return false;
    }
    meshes_.push_back(std::move(loaded));
    ++generation_;
    return true;
}

void NavWorld::RemoveMesh(const Object& owner) {
    auto it = std::find_if(meshes_.begin(), meshes_.end(), [&](const auto& m) { return m->owner == &owner; });
    if (it == meshes_.end()) return;
    const uint64_t id = (*it)->id;
    // Agents on it are off the mesh from now on.
    for (const Handle<NavAgent>& h : agents_)
        if (NavAgent* a = h.Get(); a && a->MeshId() == id) a->LeaveMesh();
    meshes_.erase(it);
    ++generation_;
}

size_t NavWorld::MeshCount() const {
    return meshes_.size();
}

dtNavMesh* NavWorld::Mesh(uint64_t id) const {
    for (const auto& m : meshes_)
        if (m->id == id) return m->mesh;
    return nullptr;
}

dtNavMeshQuery* NavWorld::Query(uint64_t id) const {
    for (const auto& m : meshes_)
        if (m->id == id) return m->query;
    return nullptr;
}

std::optional<NavPoint> NavWorld::Nearest(const Vector3& p, const Vector3& halfExtents,
                                          int32_t areaMask) const {
    if (!WithinReach(p) || !(halfExtents.x >= 0) || !(halfExtents.y >= 0) || !(halfExtents.z >= 0))
        return std::nullopt;
    dtQueryFilter filter;
    SetFilter(filter, areaMask);
    const float centre[3] = {p.x, p.y, p.z};
    // Every mesh lies within reach, so a box wider than twice the reach finds nothing more.
    const float extents[3] = {std::min(halfExtents.x, 2 * kNavMeshReach),
                              std::min(halfExtents.y, 2 * kNavMeshReach),
                              std::min(halfExtents.z, 2 * kNavMeshReach)};
    std::optional<NavPoint> best;
    for (const auto& m : meshes_) {
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusFailed(m->query->findNearestPoly(centre, extents, &filter, &ref, nearest)) || ref == 0)
            continue;
        const Vector3 at(nearest[0], nearest[1], nearest[2]);
        const float d = Vector3::Distance(at, p);
        if (best && !(d < best->distance)) continue;
        unsigned char area = 0;
        m->mesh->getPolyArea(ref, &area);
        best = NavPoint{at, d, int(area) - 1, ref, m->id};
    }
    return best;
}

void NavWorld::AddAgent(NavAgent& agent) {
    agents_.Add(agent);
    grid_->stale = true;
}

void NavWorld::RemoveAgent(NavAgent& agent) {
    agents_.Remove(agent);
    if (const int32_t i = grid_->SlotOf(agent); i >= 0) {
        grid_->Unlink(i);
        grid_->entries[size_t(i)] = Grid::Entry{};
    }
    agent.gridSlot_ = -1;
}

void NavWorld::Advance(float dt) {
    grid_->stale = true;  // the radii of this frame
    agents_.ForEach("navigation", [dt](NavAgent& a) { a.Advance(dt); });
}

void NavWorld::AgentMoved(NavAgent& agent) {
    Grid& g = *grid_;
    if (g.stale) return;  // built afresh before the next search
    const int32_t i = g.SlotOf(agent);
    if (i < 0) return;  // joined since the grid was built
    if (agent.radius > g.largestRadius) g.largestRadius = agent.radius;
    const Vector3 p = agent.MeshPosition();
    Grid::Entry& e = g.entries[size_t(i)];
    e.at = p;
    const int32_t x = g.Coord(p.x), z = g.Coord(p.z);
    if (x == e.x && z == e.z) return;
    g.Unlink(i);
    e.x = x;
    e.z = z;
    g.Link(i);
}

void NavWorld::AvoidanceNeighbours(const NavAgent& self, std::vector<NavAgent*>& out) {
    out.clear();
    if (!self.IsOnNavMesh()) return;
    Grid& g = *grid_;
    if (g.stale) g.Build(agents_);
    const Vector3 p = self.MeshPosition();
    const float horizon = self.speed * NavAgent::kAvoidanceHorizon;
    const float ownReach = self.radius + horizon;
    if (ownReach > g.largestReach) g.largestReach = ownReach;
    // Nobody stands nearer than this who is beyond every reach (a margin over the rounding).
    float limit = ownReach + g.largestRadius;
    limit += std::fabs(limit) * 1e-4f + 1e-3f;
    const size_t k = size_t(NavAgent::kMaxNeighbours);
    // The best so far, nearest first; of equal distance, the older first (a total order, so the
    // answer does not depend on the order the cells are visited in).
    struct Near {
        float d2;
        NavAgent* agent;
    };
    Near best[NavAgent::kMaxNeighbours];
    size_t count = 0;
    auto consider = [&](const Grid::Entry& e) {
        if (!e.agent || !e.life->object) return;
        const float d2 = (e.at - p).sqrMagnitude();
        if (count == k && d2 > best[k - 1].d2) return;
        NavAgent* other = e.agent;
        const float reach = self.radius + other->radius + horizon;
        if (!(d2 < reach * reach) || other == &self || other->meshId_ != self.meshId_ ||
            other->obstacleAvoidance == ObstacleAvoidance::None || !other->IsActiveAndEnabled())
            return;
        auto before = [](const Near& a, const Near& b) {
            return a.d2 < b.d2 || (a.d2 == b.d2 && a.agent->Sequence() < b.agent->Sequence());
        };
        const Near n{d2, other};
        if (count == k && !before(n, best[k - 1])) return;
        size_t i = count < k ? count++ : k - 1;
        for (; i > 0 && before(n, best[i - 1]); --i)
            best[i] = best[i - 1];
        best[i] = n;
    };
    const int32_t cx = g.Coord(p.x), cz = g.Coord(p.z);
    auto visit = [&](int32_t x, int32_t z) {
        for (int32_t i = g.heads[g.Bucket(x, z)]; i >= 0; i = g.entries[size_t(i)].next)
            if (const Grid::Entry& e = g.entries[size_t(i)]; e.x == x && e.z == z) consider(e);
    };
    // Rings of cells round the agent's, nearest first, until no cell left can hold anyone nearer
    // than the best found or within reach; a ring of more cells than there are agents ends in a
    // walk over them all.
    bool all = !(limit < 1e9f) || !(std::fabs(p.x) < 1e9f) || !(std::fabs(p.z) < 1e9f);
    for (int32_t ring = 0; !all; ++ring) {
        if (ring == 0) {
            visit(cx, cz);
        } else {
            for (int32_t x = cx - ring; x <= cx + ring; ++x) {
                visit(x, cz - ring);
                visit(x, cz + ring);
            }
            for (int32_t z = cz - ring + 1; z <= cz + ring - 1; ++z) {
                visit(cx - ring, z);
                visit(cx + ring, z);
            }
        }
        // How far p is from the nearest cell outside the rings visited.
        const float left = p.x - float(cx - ring) * g.cell, right = float(cx + ring + 1) * g.cell - p.x;
        const float down = p.z - float(cz - ring) * g.cell, up = float(cz + ring + 1) * g.cell - p.z;
        // Less a margin over the rounding of the cells' bounds and of the points' cells.
        const float margin = 1e-3f + 1e-6f * (std::fabs(p.x) + std::fabs(p.z) + g.cell * float(ring + 1));
        const float outside = std::max(0.0f, std::min(std::min(left, right), std::min(down, up)) - margin);
        if (outside > limit || (count == k && best[k - 1].d2 < outside * outside)) break;
        if (double(2 * ring + 3) * double(2 * ring + 3) > 4.0 * double(g.entries.size()) + 16) {
            count = 0;
            all = true;
        }
    }
    if (all)
        for (const Grid::Entry& e : g.entries)
            consider(e);
    for (size_t i = 0; i < count; ++i)
        out.push_back(best[i].agent);
}

}  // namespace engine
