/*
 * Makes the shadow module callable from Lua and registers the fields of both shadow components.
 * Small adapter functions forward script calls to the module's static entry points, while two
 * instance methods are bound directly. Each class has an offer, built during static
 * initialization, that carries its script wrapper together with its component registration.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "scenes/effects/ShadowProjector.h"
#include "scenes/effects/ShadowProjectorModule.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace shadow_projector_module_wrap {
// The unary plus turns a lambda without captures into a plain function pointer, which can then be
// a template argument of Function below. A lambda with captures would not convert.
constexpr auto kGetInstance = +[]() { return ShadowProjectorModule::GetInstance(); };
// The sizes come as script numbers (values of ShadowProjector.TextureSize), truncated toward zero.
constexpr auto kSetProperty = +[](engine::SceneObject* light, double width, double height, float blurWidth,
                                  float factor, ShadowProjector* config) {
    // A width of 256.9 arrives as 256. No range is checked here.
    ShadowProjectorModule::SetProperty(light, static_cast<int32_t>(width), static_cast<int32_t>(height),
                                       blurWidth, factor, config);
};
constexpr auto kSetLightObject =
    +[](engine::SceneObject* light) { ShadowProjectorModule::SetLightObject(light); };
// The result tells the script whether a module was there to take the caster, not whether any
// renderer was collected.
constexpr auto kAdd = +[](engine::SceneObject* caster, bool hide, bool unused) {
    return ShadowProjectorModule::AddShadowCasterList(caster, hide, unused);
};
constexpr auto kRemoveAll = +[]() { ShadowProjectorModule::RemoveAllShadowCasterList(); };
}  // namespace shadow_projector_module_wrap

static void ShadowProjectorWrap(Registrar& r) {
    using namespace shadow_projector_module_wrap;
    // Adds no functions of its own: the entry gives scripts the type and its Component base.
    r.BeginClass<ShadowProjector, engine::Component>("ShadowProjector");
    r.EndClass();
}

static void ShadowProjectorModuleWrap(Registrar& r) {
    using namespace shadow_projector_module_wrap;
    r.BeginClass<ShadowProjectorModule, engine::Component>("ShadowProjectorModule");
    r.Function("GetInstance", Function<kGetInstance>);
    r.Function("SetProperty", Function<kSetProperty>);
    r.Function("SetLightObject", Function<kSetLightObject>);
    r.Function("AddShadowCasterList", Function<kAdd>);
    r.Function("RemoveAllShadowCasterList", Function<kRemoveAll>);
    // Bound as a member function, so it needs a module instance, such as the one from GetInstance.
    // Unlike AddShadowCasterList it returns nothing.
    r.Function("SetShadowCasterList", Function<&ShadowProjectorModule::SetShadowCasterList>);
    // Asks for a texture rebuild without changing a setting; it takes effect in a late update that
    // has casters.
    r.Function("SetTexturePropertyDirty", Function<&ShadowProjectorModule::SetTexturePropertyDirty>);
    r.EndClass();
}

namespace {

void RegisterShadowProjectorComponents(engine::ComponentRegistry& registry) {
    // m_BulerWidth has no entry here, so it starts from its initializer, 1.0, and changes through
    // its setter or by direct assignment.
    registry.Register<ShadowProjector>("ShadowProjector")
        .Ref("m_LightObject", &ShadowProjector::m_LightObject)
        .Field("m_TextureWidth", &ShadowProjector::m_TextureWidth)
        .Field("m_TextureHeight", &ShadowProjector::m_TextureHeight)
        .Field("m_ShadowFactor", &ShadowProjector::m_ShadowFactor);
}

void RegisterShadowProjectorModuleComponents(engine::ComponentRegistry& registry) {
    using engine::fields::RefList;
    // The registered fields are references only. Sizes, blur and factor are absent, as SetProperty
    // supplies them at run time.
    registry.Register<ShadowProjectorModule>("ShadowProjectorModule")
        .Ref("m_nowConfig", &ShadowProjectorModule::m_nowConfig)
        .Ref("m_LightObject", &ShadowProjectorModule::m_LightObject)
        .Field(RefList("m_shadowCasterList", &ShadowProjectorModule::m_shadowCasterList));
}

const shell::ClassOffer kShadowProjectorOffer{"scenes", "ShadowProjector", ShadowProjectorWrap,
                                              RegisterShadowProjectorComponents};
const shell::ClassOffer kShadowProjectorModuleOffer{
    "scenes", "ShadowProjectorModule", ShadowProjectorModuleWrap, RegisterShadowProjectorModuleComponents};

}  // namespace
