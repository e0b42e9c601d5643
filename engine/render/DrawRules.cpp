/*
 * Works out the settings of one draw from a material and, for some of them, the recorded item.
 * Values the item took from its property block win over the material's, and those win over fixed
 * fallbacks. QueueOf defers to ShaderQueueOf when the material sets no queue of its own. Nothing
 * is kept between calls.
 */
#include "engine/render/DrawRules.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Material.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/Shader.h"

namespace engine {

int QueueOf(const Material* m) {
    if (!m) return 2000;
    // Zero is a queue like any other; only a negative renderQueue defers to the shader.
    return m->renderQueue >= 0 ? m->renderQueue : ShaderQueueOf(*m);
}

int ShaderQueueOf(const Material& m) {
    const Shader* shader = Shader::Defined(m.ShaderName());
    return shader && shader->GetTag("RenderType") == "Transparent" ? 3000 : 2000;
}

BlendMode BlendModeOf(const Material* m, bool transparentPass) {
    // No material counts as ByQueue. Off, Alpha and Additive hold in either pass, so Alpha blends
    // in the opaque pass too.
    switch (m ? m->blend : MaterialBlend::ByQueue) {
        case MaterialBlend::Off:
            return BlendMode::Off;
        case MaterialBlend::Alpha:
            return BlendMode::Over;
        case MaterialBlend::Additive:
            return BlendMode::Add;
        case MaterialBlend::ByQueue:
            break;
    }
    if (!transparentPass) return BlendMode::Off;
    return m && m->ShaderName() == kAdditiveParticleShaderName ? BlendMode::Add : BlendMode::Over;
}

Color TintOf(const DrawItem& item, const Material* m) {
    if (item.hasBlockTint) return item.blockTint;
    if (m && m->HasProperty("_Color")) return m->GetColor("_Color");
    return ColorOr(m, "_TintColor", Color::white);
}

float FloatOf(const DrawItem& item, const Material* m, std::string_view name, float fallback) {
    for (const auto& [key, value] : item.blockFloats)
        if (key == name) return value;
    return FloatOr(m, name, fallback);
}

Vector4 TextureSTOf(const DrawItem& item) {
    return item.hasBlockTextureST ? item.blockTextureST : Vector4(1, 1, 0, 0);
}

StencilState StencilOf(const Material* m) {
    StencilState s;
    if (!m) return s;
    auto whole = [&](const char* name, int fallback) {
        // Rounds rather than truncates, so a stored 2.9999 reads as 3.
        return int(std::lround(FloatOr(m, name, float(fallback))));
    };
    const int comp = whole("_StencilComp", 0), op = whole("_StencilOp", 0);
    // Either property in range turns the test on: "_StencilOp" 2 with "_StencilComp" 0 tests with
    // compare Always.
    if ((comp > 0 && comp <= 8) || (op > 0 && op <= 7)) {
        s.test = true;
        // The material counts comparisons from 1 and the enum from 0, so 3 becomes
        // CompareFunction(2).
        s.compare = comp > 0 && comp <= 8 ? CompareFunction(comp - 1) : CompareFunction::Always;
        s.pass = op >= 0 && op <= 7 ? StencilOperation(op) : StencilOperation::Keep;
        s.reference = std::clamp(whole("_Stencil", 0), 0, 255);
        s.readMask = unsigned(std::clamp(whole("_StencilReadMask", 255), 0, 255));
        s.writeMask = unsigned(std::clamp(whole("_StencilWriteMask", 255), 0, 255));
    }
    // Outside the block above, since a colour mask holds without a stencil test too.
    s.colorMask = unsigned(std::clamp(whole("_ColorMask", 15), 0, 15));
    return s;
}

bool ReplacedKind(const std::string& shader, const std::string& tag, const Material* material,
                  MaterialKind& kind) {
    if (!tag.empty()) {
        auto valueOf = [&](const std::string& name) {
            const Shader* s = Shader::Defined(name);
            return s ? s->GetTag(tag) : std::string("Opaque");
        };
        if (valueOf(shader) != (material ? valueOf(material->ShaderName()) : std::string("Opaque")))
            return false;
    }
    // kind is written only when the answer is true; on false the caller's value stays.
    kind = MeshKindOf(shader);
    return true;
}

bool IsOverlayMaterial(const Material* material) {
    MaterialKind kind;
    return material && FindMaterialKind(material->ShaderName(), kind) && kind == MaterialKind::Overlay;
}

}  // namespace engine
