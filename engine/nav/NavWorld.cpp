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

NavWorld::NavWorld(Runtime&) {}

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
    return std::fabs(p.x) <= kNavMeshReach && std::fabs(p.y) <= kNavMeshReach && std::fabs(p.z) <= kNavMeshReach;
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

std::optional<NavPoint> NavWorld::Nearest(const Vector3& p, const Vector3& halfExtents, int32_t areaMask) const {
    if (!WithinReach(p) || !(halfExtents.x >= 0) || !(halfExtents.y >= 0) || !(halfExtents.z >= 0)) return std::nullopt;
    dtQueryFilter filter;
    SetFilter(filter, areaMask);
    const float centre[3] = {p.x, p.y, p.z};
    // Every mesh lies within reach, so a box wider than twice the reach finds nothing more.
    const float extents[3] = {std::min(halfExtents.x, 2 * kNavMeshReach), std::min(halfExtents.y, 2 * kNavMeshReach),
                              std::min(halfExtents.z, 2 * kNavMeshReach)};
    std::optional<NavPoint> best;
    for (const auto& m : meshes_) {
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusFailed(m->query->findNearestPoly(centre, extents, &filter, &ref, nearest)) || ref == 0) continue;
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
}

void NavWorld::RemoveAgent(NavAgent& agent) {
    agents_.Remove(agent);
}

void NavWorld::Advance(float dt) {
    agents_.ForEach("navigation", [dt](NavAgent& a) { a.Advance(dt); });
}

}  // namespace engine
