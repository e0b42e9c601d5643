#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

// How a material's draws are laid over what is drawn: by its queue (opaque up to 2500, blended
// source-over above), never blended, blended source-over, or added.
enum class MaterialBlend { ByQueue, Off, Alpha, Additive };
// Which faces a material's meshes leave out: the back ones, the front ones, or none.
enum class MaterialCull { Back, Front, Off };

// A material: the name of its shader and its named properties (floats, vectors and colours, which
// share one storage as in shaders, matrices and textures), its keywords and the pass last set. The
// same object serves as a loaded asset and as a runtime material (a renderer's own copy, a graphic's
// material). A packed material's properties are a JSON object: a number is a float, an array of 2
// to 4 numbers a vector (colours as [r, g, b, a]), an array of 16 numbers a matrix (row by row),
// a string the name of a texture that is bound later, an asset reference ({"$asset": ...}) a
// texture that the loader binds; other values are skipped.
class Material : public Asset {
  public:
    Material(std::string name, std::string shader,
             const nlohmann::json& properties = nlohmann::json::object());
    // A new material with every setting of the source, named as given (the source's name when
    // empty); textures are shared, not copied.
    static std::shared_ptr<Material> CopyOf(const Material& source, std::string name = {});

    const std::string& ShaderName() const { return shader_; }
    void SetShaderName(std::string shader) {
        shader_ = std::move(shader);
        ++changes_;
    }
    // Counts this material's changes of its shader and properties, so that what was made from
    // them (a canvas's placed geometry) knows when to be made again.
    uint64_t Changes() const { return changes_; }
    // Whether the client has a shader of that name. The rendering module, which knows its shaders,
    // installs the answer when it registers; until then every name is known. A bundle's material
    // naming another is logged when it loads (and the packer refuses it).
    using ShaderCheck = bool (*)(std::string_view shader);
    static void SetShaderCheck(ShaderCheck check) { shaderCheck_ = check; }
    static bool IsKnownShader(std::string_view shader) { return !shaderCheck_ || shaderCheck_(shader); }

    bool HasProperty(std::string_view name) const { return properties_.find(name) != properties_.end(); }
    // Reads of a property that is absent (or of another kind) give zero values and no texture.
    void SetFloat(const std::string& name, float value);
    float GetFloat(std::string_view name) const;
    void SetVector(const std::string& name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    void SetColor(const std::string& name, Color value) { SetVector(name, Vector4(value)); }
    Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
    void SetMatrix(const std::string& name, const Matrix4x4& value);
    Matrix4x4 GetMatrix(std::string_view name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    // The texture name a packed material gave for the property ("" when none).
    std::string TextureName(std::string_view name) const;
    // "_MainTex" and "_Color", the names shaders use for the main texture and the tint.
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    // The tint a shader applies: "_Color" when the material has it, white otherwise.
    Color Tint() const { return HasProperty("_Color") ? GetColor("_Color") : Color::white; }
    // Counts the changes of any material's main texture or tint in the process (what a kept
    // record of a graphic reads of its material), so that a keeper knows when to read again.
    static uint64_t SurfaceChanges() { return surfaceChanges_; }

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(std::string_view keyword) const {
        return keywords_.find(keyword) != keywords_.end();
    }
    const std::set<std::string, std::less<>>& Keywords() const { return keywords_; }

    // The queue the renderer draws it in: opaque up to 2500, blended after them above; -1 takes the
    // shader's (3000 for a "Transparent" render type, 2000 otherwise).
    int renderQueue = -1;
    MaterialBlend blend = MaterialBlend::ByQueue;
    MaterialCull cull = MaterialCull::Back;
    // Reads "renderQueue" (an integer 0 to 5000), "blend" ("queue", "off", "alpha", "additive") and
    // "cull" ("back", "front", "off") of a material document or record; false, the material
    // unchanged, with the reason for a value that is none of these.
    bool ApplyRenderSettings(const nlohmann::json& record, std::string* why);

    // The shader pass chosen for the next immediate draw (recorded only).
    void SetPass(int pass) { pass_ = pass; }
    int Pass() const { return pass_; }

    // A material document (a ".mat.json" file: "shader", "properties", "renderQueue", "blend",
    // "cull"), checked as the loader reads it: the names of its properties that are texture
    // references, or none with the reason in why (empty when the document is fine).
    static std::vector<std::string> CheckDocument(const nlohmann::json& doc, std::string* why);
    // Binds the textures that properties name by reference ({"$asset": ...}); one that names
    // nothing is logged and left none.
    void BindTextureReferences(const nlohmann::json& properties);

    // Property names in order, for records and tests.
    std::vector<std::string> PropertyNames() const;

  private:
    enum class Kind { Float, Vector, Matrix, Texture };
    struct Property {
        Kind kind = Kind::Float;
        float value = 0;
        Vector4 vector;
        Matrix4x4 matrix;
        std::shared_ptr<Texture> texture;
        std::string textureName;
    };
    const Property* Find(std::string_view name, Kind kind) const;
    // The property of that name, emptied and of the kind.
    Property& Fresh(const std::string& name, Kind kind);

    static uint64_t surfaceChanges_;
    static ShaderCheck shaderCheck_;
    uint64_t changes_ = 0;
    std::string shader_;
    std::map<std::string, Property, std::less<>> properties_;
    std::set<std::string, std::less<>> keywords_;
    int pass_ = 0;
};

// A material's property, or the fallback when there is no material or it has no such property.
inline float FloatOr(const Material* m, std::string_view name, float fallback) {
    return m && m->HasProperty(name) ? m->GetFloat(name) : fallback;
}
inline Vector4 VectorOr(const Material* m, std::string_view name, Vector4 fallback) {
    return m && m->HasProperty(name) ? m->GetVector(name) : fallback;
}
inline Color ColorOr(const Material* m, std::string_view name, Color fallback) {
    return m && m->HasProperty(name) ? m->GetColor(name) : fallback;
}

template <>
struct AssetKindOf<Material> {
    static constexpr AssetKind value = AssetKind::Material;
};

}  // namespace engine
