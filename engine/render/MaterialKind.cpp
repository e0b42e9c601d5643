#include "engine/render/MaterialKind.h"

#include <map>
#include <mutex>

#include "engine/assets/Material.h"

namespace engine {
namespace {

struct Table {
    std::mutex lock;
    std::map<std::string, MaterialKind, std::less<>> kinds;
};

Table& Kinds() {
    static Table table;
    return table;
}

}  // namespace

const char* MaterialKindName(MaterialKind kind) {
    switch (kind) {
        case MaterialKind::Lit: return "lit";
        case MaterialKind::Unlit: return "unlit";
        case MaterialKind::Ui: return "ui";
        case MaterialKind::Text: return "text";
        case MaterialKind::Copy: return "copy";
        case MaterialKind::Blur: return "blur";
        case MaterialKind::Line: return "line";
        case MaterialKind::Particle: return "particle";
        case MaterialKind::Mirror: return "mirror";
        case MaterialKind::Water: return "water";
    }
    return "?";
}

void SetMaterialKind(const std::string& shader, MaterialKind kind) {
    Table& t = Kinds();
    std::lock_guard lock(t.lock);
    t.kinds[shader] = kind;
}

bool FindMaterialKind(std::string_view shader, MaterialKind& kind) {
    Table& t = Kinds();
    std::lock_guard lock(t.lock);
    auto it = t.kinds.find(shader);
    if (it == t.kinds.end()) return false;
    kind = it->second;
    return true;
}

MaterialKind MeshKindOf(const Material* material) {
    if (!material) return MaterialKind::Lit;
    const std::string& shader = material->ShaderName();
    MaterialKind kind;
    if (FindMaterialKind(shader, kind) && (kind == MaterialKind::Lit || kind == MaterialKind::Unlit ||
                                           kind == MaterialKind::Mirror || kind == MaterialKind::Water))
        return kind;
    if (shader == kMirrorShaderName) return MaterialKind::Mirror;
    if (shader == kWaterShaderName) return MaterialKind::Water;
    return shader.starts_with("Unlit/") ? MaterialKind::Unlit : MaterialKind::Lit;
}

}  // namespace engine
