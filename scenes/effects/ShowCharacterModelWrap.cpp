/*
 * Exposes two classes to Lua: the static UI model helpers and the single-model display. The
 * adapters convert script numbers to integers, check the instance where one is needed and forward
 * the call. Scripts can use the shared display from GetInst or create separate instances with New.
 * Both offers are built during static initialization.
 */
#include <memory>
#include <string>

#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptError.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Light.h"
#include "engine/world/SceneObject.h"
#include "scenes/effects/ShowCharacterModel.h"
#include "scenes/effects/ShowUIModelBase.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace show_character_model_wrap {
// Numbers are truncated toward zero; the second argument of CreateLight is not used.
constexpr auto kCreateLight = +[](double index, double, bool forRenderTexture) {
    // An index of 1.9 becomes 1 and so gets the light for layer "UI", unless the render texture
    // flag is set.
    return ShowUIModelBase::CreateLight(static_cast<int32_t>(index), forRenderTexture);
};
constexpr auto kSubTrans = +[](std::string path) { return ShowUIModelBase::GetUICanvasSubTrans(path); };
constexpr auto kCanvas = +[]() { return ShowUIModelBase::UICanvasObj(); };
constexpr auto kGetSide = +[]() { return ShowUIModelBase::m_RT_side; };
constexpr auto kSetSide = +[](double v) { ShowUIModelBase::m_RT_side = static_cast<int32_t>(v); };
// The class has only static members, so an instance made here carries no state of its own.
constexpr auto kNewBase = +[]() { return std::make_shared<ShowUIModelBase>(); };

// Hands out a plain pointer: the instance still belongs to C++ and ends with ResetShared.
constexpr auto kGetInst = +[]() { return &ShowCharacterModel::GetInst(); };
constexpr auto kShow = +[](ShowCharacterModel* self, std::string model, double scale, std::string objName,
                           engine::Transform* parent) {
    // A nil instance becomes a script error naming the method, raised before the pointer is used.
    if (!self) throw ScriptError(NilIndexMessage("ShowPlayerModel"));
    self->ShowPlayerModel(model, static_cast<int32_t>(scale), objName, parent);
};
constexpr auto kHide = +[](ShowCharacterModel* self) {
    if (!self) throw ScriptError(NilIndexMessage("HidePlayerModel"));
    self->HidePlayerModel();
};
// Held by shared ownership, unlike the GetInst object, and tracks its own doll. A model shown
// through it does not hide one shown through the shared instance.
constexpr auto kNewModel = +[]() { return std::make_shared<ShowCharacterModel>(); };
}  // namespace show_character_model_wrap

static void ShowUIModelBaseWrap(Registrar& r) {
    using namespace show_character_model_wrap;
    r.BeginClass<ShowUIModelBase>("ShowUIModelBase");
    r.Function("CreateLight", Function<kCreateLight>);
    r.Function("GetUICanvasSubTrans", Function<kSubTrans>);
    r.Function("New", Function<kNewBase>);
    // No setter is given, so scripts can only read it; the canvas is looked up on each read.
    r.Variable("UICanvasObj", Getter<kCanvas>, nullptr);
    // Writes change the C++ static itself, cut to an integer: 99.9 is stored as 99.
    r.Variable("m_RT_side", Getter<kGetSide>, Setter<kSetSide>);
    r.EndClass();
}

static void ShowCharacterModelWrap(Registrar& r) {
    using namespace show_character_model_wrap;
    r.BeginClass<ShowCharacterModel>("ShowCharacterModel");
    r.Function("GetInst", Function<kGetInst>);
    r.Function("ShowPlayerModel", Function<kShow>);
    r.Function("HidePlayerModel", Function<kHide>);
    r.Function("New", Function<kNewModel>);
    r.EndClass();
}

namespace {

// The null last argument means there are no component fields to register, as this class is not a
// component.
const shell::ClassOffer kShowUIModelBaseOffer{"scenes", "ShowUIModelBase", ShowUIModelBaseWrap, nullptr};
const shell::ClassOffer kShowCharacterModelOffer{"scenes", "ShowCharacterModel", ShowCharacterModelWrap,
                                                 nullptr};

}  // namespace
