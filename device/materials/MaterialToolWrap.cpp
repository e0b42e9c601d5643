#include "device/DeviceWraps.h"
#include "device/materials/MaterialTool.h"
#include "engine/assets/Material.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"

using namespace engine::lua;

namespace material_tool_wrap {
using MaterialPtr = std::shared_ptr<engine::Material>;
constexpr auto kAdd2 =
    +[](engine::SceneObject* o, MaterialPtr m) { MaterialTool::AddMaterial(o, std::move(m)); };
// The excluded type by its registered name (scripts pass the class table's name).
constexpr auto kAdd3 = +[](engine::SceneObject* o, MaterialPtr m, std::string type) {
    MaterialTool::AddMaterial(o, std::move(m), type);
};
constexpr auto kRemove = +[](engine::SceneObject* o, MaterialPtr m) { MaterialTool::RemoveMaterial(o, m); };
constexpr auto kGetRender = +[](MaterialHolder* h) { return h->Render.Get(); };
constexpr auto kSetRender =
    +[](MaterialHolder* h, engine::Renderer* r) { h->Render = engine::Handle<engine::Renderer>(r); };
}  // namespace material_tool_wrap

void MaterialToolWrap(Registrar& r) {
    using namespace material_tool_wrap;
    // A static class: a library of functions, without instances.
    r.BeginStaticLib("MaterialTool");
    r.Function("LoadFromResource", Function<&MaterialTool::LoadFromResource>);
    r.Function("AddMaterial", Overloads<kAdd2, kAdd3>);
    r.Function("RemoveMaterial", Function<kRemove>);
    r.EndStaticLib();
}

void MaterialHolderWrap(Registrar& r) {
    using namespace material_tool_wrap;
    r.BeginClass<MaterialHolder, engine::Component>("MaterialHolder");
    r.Function("SetRenderMat", Function<&MaterialHolder::SetRenderMat>);
    r.Variable("Render", Getter<kGetRender>, Setter<kSetRender>);
    r.Variable("Mats", Getter<&MaterialHolder::Mats>, Setter<&MaterialHolder::Mats>);
    r.EndClass();
}

void MatExceptWrap(Registrar& r) {
    using namespace material_tool_wrap;
    r.BeginClass<MatExcept, engine::Component>("MatExcept");
    r.EndClass();
}
