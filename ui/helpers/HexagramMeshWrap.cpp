/*
 * Binds HexagramMesh to Lua and to the component registry, and hands both functions over in one
 * ClassOffer.
 */
#include <memory>
#include <vector>

#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/Image.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/HexagramMesh.h"

using namespace engine::lua;

namespace hexagram_mesh_wrap {

// A null list is passed on as an empty one, so Draw throws its usual error for too few values.
constexpr auto kDraw = +[](HexagramMesh& h, std::shared_ptr<std::vector<float>> values) {
    h.Draw(values ? *values : std::vector<float>());
};

void HexagramMeshWrap(Registrar& r) {
    r.BeginClass<HexagramMesh, engine::Image>("HexagramMesh");
    r.Function("ModifySize", Function<&HexagramMesh::ModifySize>);
    r.Function("Draw", Function<kDraw>);
    r.EndClass();
}

void RegisterHexagramMeshComponents(engine::ComponentRegistry& registry) {
    // Base names Image, the same parent that BeginClass takes as a type.
    registry.Register<HexagramMesh>("HexagramMesh").Base("Image");
}

const shell::ClassOffer kHexagramMeshOffer{"ui", "HexagramMesh", HexagramMeshWrap,
                                           RegisterHexagramMeshComponents};

}  // namespace hexagram_mesh_wrap
