/*
 * Describes the material classes to the script side and to the component registry. Each Wrap
 * function declares one script type between a Begin and an End call, and each Register function
 * names the fields a template can fill. The small function pointers adapt a default argument and a
 * renderer handle to plain parameters and results. The offers at the end tie these functions to
 * the name "device", which DeviceWraps.cpp and DeviceComponents.cpp ask for.
 */
#include "device/materials/MaterialTool.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Renderer.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace material_tool_wrap {
using MaterialPtr = std::shared_ptr<engine::Material>;
// A default argument is not part of a function's type, so the form without an excluded type needs
// a function of its own. The plus sign turns the lambda into a plain function pointer.
constexpr auto kAdd2 =
    +[](engine::SceneObject* o, MaterialPtr m) { MaterialTool::AddMaterial(o, std::move(m)); };
// The excluded type by its registered name (scripts pass the class table's name).
constexpr auto kAdd3 = +[](engine::SceneObject* o, MaterialPtr m, std::string type) {
    // AddMaterial() takes a view; the by-value string here keeps the characters alive until it
    // returns.
    MaterialTool::AddMaterial(o, std::move(m), type);
};
constexpr auto kRemove = +[](engine::SceneObject* o, MaterialPtr m) { MaterialTool::RemoveMaterial(o, m); };
// Scripts see the renderer itself while the component stores a handle; the result is null when the
// handle yields none.
constexpr auto kGetRender = +[](MaterialHolder* h) { return h->Render.Get(); };
// Builds a new handle around the given renderer, the counterpart of the getter above.
constexpr auto kSetRender =
    +[](MaterialHolder* h, engine::Renderer* r) { h->Render = engine::Handle<engine::Renderer>(r); };
}  // namespace material_tool_wrap

static void MaterialToolWrap(Registrar& r) {
    using namespace material_tool_wrap;
    // A static class: a library of functions, without instances.
    r.BeginStaticLib("MaterialTool");
    r.Function("LoadFromResource", Function<&MaterialTool::LoadFromResource>);
    // Both forms share one script name: object and material, or these two and a type name.
    r.Function("AddMaterial", Overloads<kAdd2, kAdd3>);
    r.Function("RemoveMaterial", Function<kRemove>);
    r.EndStaticLib();
}

static void MaterialHolderWrap(Registrar& r) {
    using namespace material_tool_wrap;
    // Component is named as the base type in the script registration as well.
    r.BeginClass<MaterialHolder, engine::Component>("MaterialHolder");
    r.Function("SetRenderMat", Function<&MaterialHolder::SetRenderMat>);
    // Goes through the accessors above because the member is a handle; Mats below is bound
    // directly by its member pointer.
    r.Variable("Render", Getter<kGetRender>, Setter<kSetRender>);
    r.Variable("Mats", Getter<&MaterialHolder::Mats>, Setter<&MaterialHolder::Mats>);
    r.EndClass();
}

// Has no members of its own to declare; the registration makes the type itself known to scripts.
static void MatExceptWrap(Registrar& r) {
    using namespace material_tool_wrap;
    r.BeginClass<MatExcept, engine::Component>("MatExcept");
    r.EndClass();
}

namespace {

// The field names equal the script variable names above, so a rename has to be made in both
// places, and in the templates that use them.
void RegisterMaterialHolderComponents(engine::ComponentRegistry& registry) {
    registry.Register<MaterialHolder>("MaterialHolder")
        .Ref("Render", &MaterialHolder::Render)
        .Field(engine::fields::AssetListMember("Mats", &MaterialHolder::Mats));
}

// Without fields, a template can only attach the component, and its presence is all the
// information it carries.
void RegisterMatExceptComponents(engine::ComponentRegistry& registry) {
    registry.Register<MatExcept>("MatExcept");
}

// The lightmap settings and the disabler have no script side, only template fields.
void RegisterLightmapComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using engine::fields::RefList;
    // Fields that a template leaves out have the defaults of the class, index -1 and scale-offset
    // (1, 1, 0, 0), to fall back on.
    registry.Register<MeshLightmapSetting>("MeshLightmapSetting")
        .Field("lightmapIndex", &MeshLightmapSetting::lightmapIndex)
        .Field(Member("lightmapScaleOffset", &MeshLightmapSetting::lightmapScaleOffset));
    // The lightmaps themselves are textures, set by code.
    registry.Register<SerializedLightmapSetting>("SerializedLightmapSetting")
        .Field(Member("mode", &SerializedLightmapSetting::mode))
        .Field(Member("flag", &SerializedLightmapSetting::flag))
        .Field(RefList("m_ModifyObjs", &SerializedLightmapSetting::m_ModifyObjs))
        .Field(engine::fields::AssetListMember("lightmapFar", &SerializedLightmapSetting::lightmapFar))
        .Field(engine::fields::AssetListMember("lightmapNear", &SerializedLightmapSetting::lightmapNear));
    registry.Register<DisableGo>("DisableGo").Field(RefList("objects", &DisableGo::objects));
}

// The last argument is null because MaterialTool is no component and has nothing to register
// there.
const shell::ClassOffer kMaterialToolOffer{"device", "MaterialTool", MaterialToolWrap, nullptr};
// Offered on both sides: as a script class and as a component with template fields.
const shell::ClassOffer kMaterialHolderOffer{"device", "MaterialHolder", MaterialHolderWrap,
                                             RegisterMaterialHolderComponents};
const shell::ClassOffer kMatExceptOffer{"device", "MatExcept", MatExceptWrap, RegisterMatExceptComponents};
// The shorter form with a null script name offers components alone, three types through one
// function.
const shell::ClassOffer kLightmapOffer{"device", nullptr, RegisterLightmapComponents};

}  // namespace
