#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "scenes/effects/BlurShotManager.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace blur_shot_manager_wrap {
constexpr auto kSnapshot = +[]() { BlurShotManager::Instance().Snapshot(); };
// The counts are truncated toward zero, the spread kept as a 32-bit float.
constexpr auto kSnapshotWith = +[](double downSample, double spread, double iterations) {
    BlurShotManager::Instance().Snapshot(
        {static_cast<int32_t>(downSample), static_cast<float>(spread), static_cast<int32_t>(iterations)});
};
constexpr auto kMount =
    +[](engine::SceneObject* target, float z) { BlurShotManager::Instance().Mount(target, z); };
constexpr auto kRemove = +[]() { BlurShotManager::Instance().Remove(); };
constexpr auto kNew = +[]() { return std::make_shared<BlurShotManager>(); };
}  // namespace blur_shot_manager_wrap

static void BlurShotManagerWrap(Registrar& r) {
    using namespace blur_shot_manager_wrap;
    r.BeginClass<BlurShotManager>("BlurShotManager");
    r.Function("Lua_Snapshot", Overloads<kSnapshot, kSnapshotWith>);
    r.Function("Lua_Mount", Function<kMount>);
    r.Function("Lua_Remove", Function<kRemove>);
    r.Function("New", Function<kNew>);
    r.EndClass();
}

namespace {

// With the component types, so the packer (which registers them and installs no services) knows
// the blur's shader as the client does.
void RegisterBlurShotManagerComponents(engine::ComponentRegistry&) {
    BlurShotManager::RegisterBlurPasses();
}

const shell::ClassOffer kBlurShotManagerOffer{"scenes", "BlurShotManager", BlurShotManagerWrap,
                                              RegisterBlurShotManagerComponents};

}  // namespace
