/*
 * Chooses the tile bytes of a surface and hands them to the NavWorld. OnEnable, and SetData on an
 * active surface, go through Load, which prefers data_ to the scene's asset; OnDisable takes the
 * mesh out but keeps data_ for the next enable.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/assets/NavMeshAsset.h"
#include "engine/base/Log.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"

namespace engine {

bool NavMeshSurface::SetData(std::string data) {
    std::string why;
    // Refused bytes leave the earlier data and mesh in place.
    if (!ValidateNavMeshData(data, why)) {
        Log::Error("NavMeshSurface " + GetName() + ": the navigation mesh is refused: " + why);
        return false;
    }
    data_ = std::make_shared<const std::string>(std::move(data));
    return !IsActiveAndEnabled() || Load();
}

bool NavMeshSurface::Load() {
    if (!data_) {
        Scene* scene = Owner().GetScene();
        SceneManager* scenes = SceneManager::CurrentOrNull();
        const std::string name = navMesh.empty() && scene ? scene->GetName() : navMesh;
        auto asset = scene && scenes ? std::dynamic_pointer_cast<NavMeshAsset>(
                                           scenes->LoadSceneAsset(scene->GetName(), name, AssetKind::NavMesh))
                                     : nullptr;
        if (!asset) {
            Log::Error("NavMeshSurface " + GetName() + ": the scene has no navigation mesh \"" + name + "\"");
            return false;
        }
        // Shares ownership of the whole asset while pointing at its bytes, so nothing is copied.
        data_ = std::shared_ptr<const std::string>(asset, &asset->Data());
    }
    std::string why;
    // AddMesh first removes this surface's previous mesh, so agents on it leave the mesh even when
    // the new one fails.
    loaded_ = NavWorld::Current().AddMesh(*this, *data_, why);
    if (!loaded_)
        Log::Error("NavMeshSurface " + GetName() + ": the navigation mesh cannot be loaded: " + why);
    return loaded_;
}

void NavMeshSurface::OnEnable() {
    Load();
}

void NavMeshSurface::OnDisable() {
    if (NavWorld* w = NavWorld::Find()) w->RemoveMesh(*this);
    loaded_ = false;
}

}  // namespace engine
