/*
 * Exposes materials to Lua scripts as a class with functions and two variables. Most entries bind
 * the C++ methods directly; small adapters stand in where the script's signature differs from the
 * method's, as with string arguments, copying and the tint.
 */
#include "engine/assets/AssetWraps.h"
#include "engine/assets/Material.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

namespace {
// The unary plus turns the lambda into a plain function pointer, which can serve as a template
// argument of Function. An empty source gives an empty result instead of being dereferenced, and
// the copy takes its source's name.
constexpr auto kNew = +[](std::shared_ptr<Material> source) {
    return source ? Material::CopyOf(*source) : std::shared_ptr<Material>();
};
constexpr auto kSetColor = +[](Material* m, Color c) { m->SetColor("_Color", c); };
constexpr auto kHas = +[](Material& m, std::string name) { return m.HasProperty(name); };
constexpr auto kGetFloat = +[](Material& m, std::string name) { return m.GetFloat(name); };
constexpr auto kGetColor = +[](Material& m, std::string name) { return m.GetColor(name); };
constexpr auto kGetVector = +[](Material& m, std::string name) { return m.GetVector(name); };
constexpr auto kKeyword = +[](Material& m, std::string k) { return m.IsKeywordEnabled(k); };
}  // namespace

// ZarvoEngine.Material: a copy by New, named properties and keywords.
void MaterialWrap(Registrar& r) {
    r.BeginClass<Material, Object>("Material");
    r.Function("HasProperty", Function<kHas>);
    r.Function("SetFloat", Function<&Material::SetFloat>);
    r.Function("GetFloat", Function<kGetFloat>);
    r.Function("SetColor", Function<&Material::SetColor>);
    r.Function("GetColor", Function<kGetColor>);
    r.Function("SetVector", Function<&Material::SetVector>);
    r.Function("GetVector", Function<kGetVector>);
    r.Function("EnableKeyword", Function<&Material::EnableKeyword>);
    r.Function("DisableKeyword", Function<&Material::DisableKeyword>);
    r.Function("IsKeywordEnabled", Function<kKeyword>);
    r.Function("SetPass", Function<&Material::SetPass>);
    r.Function("New", Function<kNew>);
    // Reading gives white when the material has no "_Color", whereas GetColor("_Color") then gives
    // zeros. Writing creates the property.
    r.Variable("color", Getter<&Material::Tint>, Setter<kSetColor>);
    r.Variable("shader", Getter<&Material::ShaderName>, Setter<&Material::SetShaderName>);
    r.EndClass();
}

}  // namespace engine::lua
