/*
 * Keeps one strong reference per asset in a map by instance id, with the bundle that owns it, and
 * decides when assets die. Each way out calls Kill on the asset and drops the entry; the sweep
 * picks its victims by shared_ptr use count, at once or through AssetOpQueue.
 */
#include "engine/assets/AssetRegistry.h"

#include <unordered_map>

#include "engine/assets/AssetOpQueue.h"

namespace engine {
namespace {

struct Entry {
    std::shared_ptr<Asset> asset;
    InstanceId owner;
};

std::unordered_map<InstanceId, Entry>& Entries() {
    static std::unordered_map<InstanceId, Entry> entries;
    return entries;
}

}  // namespace

// Filing an asset again replaces its owner. Null and destroyed assets are ignored.
void AssetRegistry::Add(const std::shared_ptr<Asset>& asset, InstanceId owner) {
    if (!asset || asset->IsDestroyed()) return;
    Entries().insert_or_assign(asset->GetInstanceID(), Entry{asset, owner});
}

void AssetRegistry::DestroyAsset(Asset& asset) {
    asset.Kill();
    Entries().erase(asset.GetInstanceID());
}

void AssetRegistry::ReleaseOwner(InstanceId owner, bool destroyAssets) {
    auto& entries = Entries();
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.owner != owner) {
            ++it;
            continue;
        }
        if (!destroyAssets) {
            it->second.owner = 0;
            ++it;
            continue;
        }
        // Holds the asset through Kill and erase, so if this was the last reference, its
        // destructor runs after the entry is gone.
        std::shared_ptr<Asset> keep = std::move(it->second.asset);
        keep->Kill();
        it = entries.erase(it);
    }
}

size_t AssetRegistry::UnloadUnusedNow() {
    auto& entries = Entries();
    size_t total = 0;
    for (;;) {
        size_t freed = 0;
        for (auto it = entries.begin(); it != entries.end();) {
            // A count of 1 is the registry's own reference; weak_ptrs do not count.
            if (it->second.asset.use_count() == 1) {
                it->second.asset->Kill();
                it = entries.erase(it);
                ++freed;
            } else {
                ++it;
            }
        }
        // Only a pass that frees nothing ends the loop: passes freeing 3, 1 and 0 return 4.
        if (freed == 0) return total;
        total += freed;
    }
}

std::shared_ptr<AssetSweep> AssetRegistry::UnloadUnusedAssets() {
    auto op = std::make_shared<AssetSweep>();
    // The capture keeps the operation alive if the caller drops it. The count is stored before
    // Complete, so it is final once the operation is complete.
    AssetOpQueue::Post([op] {
        op->unloaded_ = UnloadUnusedNow();
        op->Complete();
    });
    return op;
}

size_t AssetRegistry::Count() {
    return Entries().size();
}

bool AssetRegistry::Contains(const Asset& asset) {
    return Entries().count(asset.GetInstanceID()) != 0;
}

void AssetRegistry::Reset() {
    // The map is moved out first, so Kill runs with the registry already empty.
    auto entries = std::move(Entries());
    Entries().clear();
    for (auto& [id, e] : entries)
        e.asset->Kill();
}

}  // namespace engine
