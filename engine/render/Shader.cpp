/*
 * Keeps the process-wide table of shaders by name and gives access to the global shader values of
 * the current runtime. Find, Defined, Define, Known and Names work on the table, which is filled
 * on first use and from which nothing here removes an entry, so a returned pointer stays valid.
 * Globals, keywords and the maximum LOD go to RenderSystem instead, so they differ between
 * runtimes while the shaders do not. A separate counter tells caches when names have gained a
 * meaning.
 */
#include "engine/render/Shader.h"

#include <atomic>
#include <map>

#include "engine/base/Log.h"
#include "engine/render/MaterialKind.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace shader {

// The std::less<> comparator lets find take a string_view without building a string. Being a
// function's static, the table is ready even for a caller that runs during static initialisation.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Table() {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> table = [] {
        std::map<std::string, std::unique_ptr<Shader>, std::less<>> t;
        for (const char* name :
             {"UI/Default", "UI/Default Font", "Sprites/Default", "Unlit/Transparent", "UI/Overlay",
              "Effects/Hologram", "Projector/Shadow", kAlphaParticleShaderName, kAdditiveParticleShaderName})
            t.emplace(name, std::make_unique<Shader>(name));
        // The replacements that draw opaque objects into a shadow or a depth picture.
        for (const char* name : {"Unlit/Texture", "Lit/Color", "Hidden/ShadowCasterReplace", "Hidden/Depth"})
            t.emplace(name, std::make_unique<Shader>(name, "Opaque"));
        // The content's shaders, drawn by the material kinds' rules of their names (MaterialKind.h).
        for (const char* name :
             {"Standard", "Unlit/Color", "Skybox/Color", "UI/Gray", kMirrorShaderName, kWaterShaderName})
            t.emplace(name, std::make_unique<Shader>(name, "Opaque"));
        return t;
    }();
    return table;
}

}  // namespace shader

Shader::Shader(std::string name, std::string renderType) : renderType_(std::move(renderType)) {
    name_ = std::move(name);
}

Shader* Shader::Find(std::string_view name) {
    if (Shader* s = Defined(name)) return s;
    Log::Warning("Shader.Find: shader " + std::string(name) + " is not defined");
    return nullptr;
}

Shader* Shader::Defined(std::string_view name) {
    auto& t = shader::Table();
    auto it = t.find(name);
    return it != t.end() ? it->second.get() : nullptr;
}

namespace {
// Relaxed order is enough for a bare count: it orders no other memory, so seeing a new number does
// not by itself publish the table's changes to another thread.
std::atomic<uint64_t> definitions{0};
}

uint64_t Shader::Definitions() {
    return definitions.load(std::memory_order_relaxed);
}

void Shader::CountDefinition() {
    definitions.fetch_add(1, std::memory_order_relaxed);
}

// An existing shader is returned as it is and renderType is then ignored: defining "Standard" as
// "Transparent" still gives the "Opaque" one. The count rises just for a new entry.
Shader* Shader::Define(const std::string& name, const std::string& renderType) {
    auto& t = shader::Table();
    auto it = t.find(name);
    if (it == t.end()) {
        it = t.emplace(name, std::make_unique<Shader>(name, renderType)).first;
        CountDefinition();
    }
    return it->second.get();
}

// The kind is filled in by the lookup and dropped, as the answer is all that matters. A true
// result does not mean Defined will find the name, since a material kind may know it without a
// table entry.
bool Shader::Known(std::string_view name) {
    MaterialKind kind;
    return Defined(name) || FindMaterialKind(name, kind);
}

// The map keeps its keys sorted, so the names come out in alphabetical byte order and not in order
// of definition.
std::vector<std::string> Shader::Names() {
    std::vector<std::string> out;
    for (auto& [name, s] : shader::Table())
        out.push_back(name);
    return out;
}

namespace {
ShaderGlobals& Globals() {
    return RenderSystem::Current().Globals();
}
// Looks up without inserting, where operator[] would add an entry for each name merely asked
// about. A missing name gives a value-initialised result: 0 for a float, an empty vector for an
// array.
template <class Map>
auto Read(const Map& map, std::string_view name) -> typename Map::mapped_type {
    auto it = map.find(name);
    return it != map.end() ? it->second : typename Map::mapped_type{};
}
}  // namespace

void Shader::SetGlobalFloat(const std::string& name, float value) {
    Globals().floats[name] = value;
}
float Shader::GetGlobalFloat(std::string_view name) {
    return Read(Globals().floats, name);
}
void Shader::SetGlobalVector(const std::string& name, Vector4 value) {
    Globals().vectors[name] = value;
}
Vector4 Shader::GetGlobalVector(std::string_view name) {
    return Read(Globals().vectors, name);
}
void Shader::SetGlobalMatrix(const std::string& name, const Matrix4x4& value) {
    Globals().matrices[name] = value;
}
Matrix4x4 Shader::GetGlobalMatrix(std::string_view name) {
    // Does not use Read, so that the result for an unset name is the zero matrix whatever a
    // default-constructed Matrix4x4 holds.
    auto& m = Globals().matrices;
    auto it = m.find(name);
    return it != m.end() ? it->second : Matrix4x4::zero;
}
void Shader::SetGlobalFloatArray(const std::string& name, std::vector<float> values) {
    Globals().floatArrays[name] = std::move(values);
}
std::vector<float> Shader::GetGlobalFloatArray(std::string_view name) {
    return Read(Globals().floatArrays, name);
}
void Shader::EnableKeyword(const std::string& keyword) {
    Globals().keywords.insert(keyword);
}
void Shader::DisableKeyword(const std::string& keyword) {
    Globals().keywords.erase(keyword);
}
bool Shader::IsKeywordEnabled(std::string_view keyword) {
    auto& k = Globals().keywords;
    return k.find(keyword) != k.end();
}
int Shader::GlobalMaximumLOD() {
    return Globals().maximumLOD;
}
void Shader::SetGlobalMaximumLOD(int lod) {
    Globals().maximumLOD = lod;
}

}  // namespace engine
