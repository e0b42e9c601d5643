/*
 * Maps shader names to the kind of program that draws them. A table behind a mutex, seeded on
 * first use, is written by SetMaterialKind and read by FindMaterialKind. MeshKindOf asks that
 * table first and falls back on the name itself.
 */
#include "engine/render/MaterialKind.h"

#include <map>
#include <mutex>

#include "engine/assets/Material.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

struct Table {
    std::mutex lock;
    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, MaterialKind, std::less<>> kinds;
};

Table& Kinds() {
    // The engine's own effect shaders are known from the start.
    static Table table;
    // Static initialisation runs once and other threads wait for it, so the seeding needs no lock
    // and cannot overwrite a kind set later.
    static const bool seeded = [] {
        table.kinds = {{"Effects/Hologram", MaterialKind::Hologram},
                       {"UI/Overlay", MaterialKind::Overlay},
                       {"Hidden/ShadowCasterReplace", MaterialKind::ShadowCaster},
                       {"Projector/Shadow", MaterialKind::Projector},
                       {"Hidden/Depth", MaterialKind::Depth}};
        return true;
    }();
    (void)seeded;
    return table;
}

}  // namespace

const char* MaterialKindName(MaterialKind kind) {
    switch (kind) {
        case MaterialKind::Lit:
            return "lit";
        case MaterialKind::Unlit:
            return "unlit";
        case MaterialKind::Ui:
            return "ui";
        case MaterialKind::Text:
            return "text";
        case MaterialKind::Copy:
            return "copy";
        case MaterialKind::Blur:
            return "blur";
        case MaterialKind::Line:
            return "line";
        case MaterialKind::Particle:
            return "particle";
        case MaterialKind::Hologram:
            return "hologram";
        case MaterialKind::Overlay:
            return "overlay";
        case MaterialKind::ShadowCaster:
            return "shadow caster";
        case MaterialKind::Projector:
            return "projector";
        case MaterialKind::Depth:
            return "depth";
        case MaterialKind::Mirror:
            return "mirror";
        case MaterialKind::Water:
            return "water";
    }
    // Reached only by a value outside the enum, since each enumerator has its case above.
    return "?";
}

void SetMaterialKind(const std::string& shader, MaterialKind kind) {
    Table& t = Kinds();
    std::lock_guard lock(t.lock);
    t.kinds[shader] = kind;
    // Counted on each call, even when the name already had this kind.
    Shader::CountDefinition();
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
    return material ? MeshKindOf(material->ShaderName()) : MaterialKind::Lit;
}

MaterialKind MeshKindOf(std::string_view shader) {
    // Left unset here: FindMaterialKind writes it only when it returns true, and the switch runs
    // only then.
    MaterialKind kind;
    if (FindMaterialKind(shader, kind)) switch (kind) {
            case MaterialKind::Lit:
            case MaterialKind::Unlit:
            case MaterialKind::Mirror:
            case MaterialKind::Water:
            case MaterialKind::Hologram:
            case MaterialKind::ShadowCaster:
            case MaterialKind::Depth:
                return kind;
            // A kind that is not for meshes is ignored and the name decides: "Unlit/Glow" set to
            // Blur still gives Unlit.
            default:
                break;
        }
    if (shader == kMirrorShaderName) return MaterialKind::Mirror;
    if (shader == kWaterShaderName) return MaterialKind::Water;
    return shader.starts_with("Unlit/") ? MaterialKind::Unlit : MaterialKind::Lit;
}

}  // namespace engine
