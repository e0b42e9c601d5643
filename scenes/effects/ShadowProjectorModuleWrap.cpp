#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/SceneObject.h"
#include "scenes/ScenesWraps.h"
#include "scenes/effects/ShadowProjector.h"
#include "scenes/effects/ShadowProjectorModule.h"

using namespace engine::lua;

namespace shadow_projector_module_wrap {
constexpr auto kGetInstance = +[]() { return ShadowProjectorModule::GetInstance(); };
// The sizes come as script numbers (values of ShadowProjector.TextureSize), truncated toward zero.
constexpr auto kSetProperty = +[](engine::SceneObject* light, double width, double height, float blurWidth,
                                  float factor, ShadowProjector* config) {
    ShadowProjectorModule::SetProperty(light, static_cast<int32_t>(width), static_cast<int32_t>(height),
                                       blurWidth, factor, config);
};
constexpr auto kSetLightObject =
    +[](engine::SceneObject* light) { ShadowProjectorModule::SetLightObject(light); };
constexpr auto kAdd = +[](engine::SceneObject* caster, bool hide, bool unused) {
    return ShadowProjectorModule::AddShadowCasterList(caster, hide, unused);
};
constexpr auto kRemoveAll = +[]() { ShadowProjectorModule::RemoveAllShadowCasterList(); };
}  // namespace shadow_projector_module_wrap

void ShadowProjectorWrap(Registrar& r) {
    using namespace shadow_projector_module_wrap;
    r.BeginClass<ShadowProjector, engine::Component>("ShadowProjector");
    r.EndClass();
}

void ShadowProjectorModuleWrap(Registrar& r) {
    using namespace shadow_projector_module_wrap;
    r.BeginClass<ShadowProjectorModule, engine::Component>("ShadowProjectorModule");
    r.Function("GetInstance", Function<kGetInstance>);
    r.Function("SetProperty", Function<kSetProperty>);
    r.Function("SetLightObject", Function<kSetLightObject>);
    r.Function("AddShadowCasterList", Function<kAdd>);
    r.Function("RemoveAllShadowCasterList", Function<kRemoveAll>);
    r.Function("SetShadowCasterList", Function<&ShadowProjectorModule::SetShadowCasterList>);
    r.Function("SetTexturePropertyDirty", Function<&ShadowProjectorModule::SetTexturePropertyDirty>);
    r.EndClass();
}
