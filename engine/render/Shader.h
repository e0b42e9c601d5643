#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

// A shader as the rendering record knows it: a name and the tag a replacement pass selects by
// ("RenderType"). There is no code behind it; materials name their shader and the record keeps the
// name. The table is process-wide: the built-in shaders ("UI/Default", "UI/Default Font",
// "Sprites/Default", "Unlit/Texture", "Unlit/Transparent", "Lit/Color", the colour a mesh
// renderer's "color" setting gives it, and the effects "UI/Overlay", "Effects/Hologram",
// "Projector/Shadow", "Hidden/ShadowCasterReplace" and "Hidden/Depth", the last two of render type
// "Opaque"), the content's shaders that the material kinds' rules draw ("Standard", "Unlit/Color",
// "Skybox/Color", "UI/Gray", "FX/MirrorReflection", "FX/Water", of render type "Opaque") and those
// defined since.
class Shader : public Object {
  public:
    explicit Shader(std::string name, std::string renderType = "Transparent");

    // None, with a warning, for a name that is not defined.
    static Shader* Find(std::string_view name);
    // None, quietly, for a name that is not defined.
    static Shader* Defined(std::string_view name);
    // The shader of that name, defined when it is new.
    static Shader* Define(const std::string& name, const std::string& renderType = "Transparent");
    static std::vector<std::string> Names();
    // A shader the client has: one of the table, or a name given a material kind
    // (SetMaterialKind). What a bundle's material may name (Material::SetShaderCheck).
    static bool Known(std::string_view name);

    // Values every shader sees, kept per runtime (RenderSystem::Globals). Reads of a value that was
    // never set give zeros.
    static void SetGlobalFloat(const std::string& name, float value);
    static float GetGlobalFloat(std::string_view name);
    static void SetGlobalVector(const std::string& name, Vector4 value);
    static Vector4 GetGlobalVector(std::string_view name);
    static void SetGlobalColor(const std::string& name, Color value) {
        SetGlobalVector(name, Vector4(value));
    }
    static void SetGlobalMatrix(const std::string& name, const Matrix4x4& value);
    static Matrix4x4 GetGlobalMatrix(std::string_view name);
    static void SetGlobalFloatArray(const std::string& name, std::vector<float> values);
    static std::vector<float> GetGlobalFloatArray(std::string_view name);
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    static int GlobalMaximumLOD();
    static void SetGlobalMaximumLOD(int lod);

    // Counts the shaders defined and the names given a material kind (SetMaterialKind), so that
    // what was worked out from a shader's name knows when to work it out again.
    static uint64_t Definitions();
    static void CountDefinition();

    // The value of a tag ("" when the shader has none); "RenderType" is the only tag kept.
    std::string GetTag(std::string_view tag) const {
        return tag == "RenderType" ? renderType_ : std::string();
    }

  private:
    std::string renderType_;
};

}  // namespace engine
