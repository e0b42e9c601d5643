// The script registrations of the UI and scene helper components.
#include <memory>
#include <vector>

#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Mesh.h"
#include "engine/ui/EventData.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/world/SceneObject.h"
#include "shell/ScriptValueWraps.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/UiWraps.h"
#include "ui/helpers/AnimationCurveHelper.h"
#include "ui/helpers/EffectMask.h"
#include "ui/helpers/EffectPlayer.h"
#include "ui/helpers/Gradient.h"
#include "ui/helpers/HPBarFollow.h"
#include "ui/helpers/HelperWraps.h"
#include "ui/helpers/HexagramMesh.h"
#include "ui/helpers/NoDrawBlock.h"
#include "ui/helpers/PointerTrigger.h"
#include "ui/helpers/PrefabHelper.h"
#include "ui/helpers/SortingLayerController.h"
#include "ui/helpers/VertexColors.h"

using namespace engine::lua;

namespace helpers_wrap {

// FollowNorrel is reached through Get and Reset, so these two adapters let scripts read and assign
// a plain SceneObject pointer instead of the member that wraps it.
constexpr auto kFollow = +[](HPBarFollow* h) { return h->FollowNorrel.Get(); };
constexpr auto kSetFollow = +[](HPBarFollow* h, engine::SceneObject* o) { h->FollowNorrel.Reset(o); };

void HPBarFollowWrap(Registrar& r) {
    r.BeginClass<HPBarFollow, engine::Component>("HPBarFollow");
    r.Function("Delete", Function<&HPBarFollow::Delete>);
    r.Variable("FollowNorrel", Getter<kFollow>, Setter<kSetFollow>);
    // Unlike FollowNorrel, this is bound straight to the data member, so a script write changes
    // the field and runs no other code of the component.
    r.Variable("offsetY", Getter<&HPBarFollow::offsetY>, Setter<&HPBarFollow::offsetY>);
    r.EndClass();
}

// Lua hands the values over as a shared vector that may be null. Null becomes an empty vector,
// which Draw rejects with engine::Error because it needs six values, so a missing list ends as a
// script error and the chart keeps its old values.
constexpr auto kDraw = +[](HexagramMesh& h, std::shared_ptr<std::vector<float>> values) {
    h.Draw(values ? *values : std::vector<float>());
};

void HexagramMeshWrap(Registrar& r) {
    r.BeginClass<HexagramMesh, engine::Image>("HexagramMesh");
    r.Function("ModifySize", Function<&HexagramMesh::ModifySize>);
    r.Function("Draw", Function<kDraw>);
    r.EndClass();
}

constexpr auto kClick = +[](PointerTrigger& t, engine::PointerEventData* e) {
    engine::PointerEventData none;
    t.OnPointerClick(e ? *e : none);
};

void PointerTriggerWrap(Registrar& r) {
    r.BeginClass<PointerTrigger, engine::Component>("PointerTrigger");
    r.Function("OnPointerClick", Function<kClick>);
    EventListVariable<PointerTrigger, &PointerTrigger::OnClick>::Register(r, "OnClick");
    r.EndClass();
}

// Adds no functions or variables of its own; the registration gives scripts the type and its
// Component base.
void EffectMaskWrap(Registrar& r) {
    r.BeginClass<EffectMask, engine::Component>("EffectMask");
    r.EndClass();
}

// Reads the Lua stack directly because the argument can be a script value of varying type. The
// component is self and the value sits at index 2. A missing or nil argument passes an empty
// ScriptValue, which clears the stored self, so CallItem then leaves it out of the arguments.
int SetSelf(lua_State* L) {
    return Guard(L, [&] {
        detail::Self<PrefabHelper>(L)->SetSelf(lua_isnoneornil(L, 2) ? shell::ScriptValue{}
                                                                     : ReadScriptValue(L, 2));
        return 0;
    });
}
// A pointer to member carries no default arguments, so the one-argument form needs its own
// adapter. It goes through the default of 0, which also overwrites the custom value left by an
// earlier two-argument call.
constexpr auto kCheck1 = +[](PrefabHelper& p, int32_t count) { p.CheckAndCreateObjs(count); };
constexpr auto kCheck2 =
    +[](PrefabHelper& p, int32_t count, int32_t value) { p.CheckAndCreateObjs(count, value); };
constexpr auto kGrid = +[](PrefabHelper* p) { return p->Grid(); };

void PrefabHelperWrap(Registrar& r) {
    r.BeginClass<PrefabHelper, engine::Component>("PrefabHelper");
    r.Function("SetSelf", SetSelf);
    r.Function("CheckAndCreateObjs", Overloads<kCheck1, kCheck2>);
    r.Function("UpdateItem", Function<&PrefabHelper::UpdateItem>);
    r.Function("ResetObjPos", Function<&PrefabHelper::ResetObjPos>);
    ScriptFunctionVariable<PrefabHelper, &PrefabHelper::onInitializeItemLua>::Register(r,
                                                                                       "onInitializeItemLua");
    r.Variable("hasGrid", Getter<&PrefabHelper::hasGrid>, Setter<&PrefabHelper::hasGrid>);
    // Read-only, since no setter is passed. A read runs PrefabHelper::Grid, which looks the layout
    // up on the container and keeps it for later reads.
    r.Variable("Grid", Getter<kGrid>, nullptr);
    r.EndClass();
}

// The five-number form passes no highlight, leaving that choice to PlayEffect, while the
// six-number form below hands it on. Overloads puts both under one script name.
constexpr auto kPlay5 = +[](EffectPlayer& p, float x, float y, float z, float play, float delay) {
    p.PlayEffect(x, y, z, play, delay);
};
constexpr auto kPlay6 = +[](EffectPlayer& p, float x, float y, float z, float play, float delay,
                            float highlight) { p.PlayEffect(x, y, z, play, delay, highlight); };

void EffectPlayerWrap(Registrar& r) {
    r.BeginClass<EffectPlayer, engine::Component>("EffectPlayer");
    r.Function("PlayEffect", Overloads<kPlay5, kPlay6>);
    r.EndClass();
}

void SortingLayerControllerWrap(Registrar& r) {
    r.BeginClass<SortingLayerController, engine::Component>("SortingLayerController");
    r.Function("SetLayerSelf", Function<&SortingLayerController::SetLayerSelf>);
    r.EndClass();
}

// The curve crosses as a copy both ways, as a value the scripts keep.
constexpr auto kCurve =
    +[](AnimationCurveHelper* h) { return std::make_shared<engine::AnimationCurve>(h->positionCurve); };
// A null curve stores a default-constructed one instead of failing. As the getter returns a copy,
// a script that edits a curve it has read must assign it back before the component sees the
// change.
constexpr auto kSetCurve = +[](AnimationCurveHelper* h, engine::AnimationCurve* c) {
    h->positionCurve = c ? *c : engine::AnimationCurve();
};

void AnimationCurveHelperWrap(Registrar& r) {
    r.BeginClass<AnimationCurveHelper, engine::Component>("AnimationCurveHelper");
    r.Function("SetAnimationCurveData", Function<&AnimationCurveHelper::SetAnimationCurveData>);
    r.Function("OpenDebugMode", Function<&AnimationCurveHelper::OpenDebugMode>);
    r.Variable("positionCurve", Getter<kCurve>, Setter<kSetCurve>);
    r.EndClass();
}

// The mesh form: the mesh's triangles, positions, colours and first uvs as a vertex list, its
// colours written back.
constexpr auto kModifyMesh = +[](Gradient& g, engine::Mesh* mesh) {
    // A null mesh is ignored, so the call does nothing.
    if (!mesh) return;
    engine::VertexList list;
    const size_t n = mesh->vertices.size();
    for (size_t i = 0; i < n; ++i) {
        // The colour and uv arrays may be shorter than the vertex array. With 4 vertices and 2
        // colours, vertices 2 and 3 start out white; a vertex without a uv gets a default Vector2.
        const engine::Color c = i < mesh->colors.size() ? mesh->colors[i] : engine::Color::white;
        list.AddVertex(mesh->vertices[i], vertexcolors::ToColor32(c),
                       i < mesh->uv.size() ? mesh->uv[i] : engine::Vector2());
    }
    // The triangles can be copied unchanged because vertices were added in mesh order, so index i
    // means the same vertex in both.
    list.MutableIndices() = mesh->triangles;
    g.ModifyMesh(list);
    // The resize gives every vertex a colour slot, even when the mesh came with fewer. The loop
    // reads the list by the old indices, so ModifyMesh must leave at least n vertices in their
    // original order. Positions, uvs and triangles changed in the list are not carried back to the
    // mesh.
    mesh->colors.resize(n);
    for (size_t i = 0; i < n; ++i)
        mesh->colors[i] = vertexcolors::ToColor(list.Get(static_cast<int>(i)).color);
};

void GradientWrap(Registrar& r) {
    r.BeginClass<Gradient, engine::UiBehaviour>("Gradient");
    r.Function("ModifyMesh", Function<kModifyMesh>);
    r.Variable("gradientMode", Getter<&Gradient::gradientMode>, Setter<&Gradient::gradientMode>);
    r.Variable("gradientDir", Getter<&Gradient::gradientDir>, Setter<&Gradient::gradientDir>);
    r.Variable("overwriteAllColor", Getter<&Gradient::overwriteAllColor>,
               Setter<&Gradient::overwriteAllColor>);
    r.Variable("vertex1", Getter<&Gradient::vertex1>, Setter<&Gradient::vertex1>);
    r.Variable("vertex2", Getter<&Gradient::vertex2>, Setter<&Gradient::vertex2>);
    r.EndClass();
}

void NoDrawBlockWrap(Registrar& r) {
    r.BeginClass<NoDrawBlock, engine::MaskableGraphic>("NoDrawBlock");
    r.EndClass();
}

}  // namespace helpers_wrap

// Each name is written twice, here and in the matching BeginClass call, and the two agree for
// every type; rename both together. A new helper needs its registration function above and a line
// here.
void AddHelperWraps(ScriptTypeTable& types) {
    using namespace helpers_wrap;
    types.Add("HPBarFollow", HPBarFollowWrap);
    types.Add("HexagramMesh", HexagramMeshWrap);
    types.Add("PointerTrigger", PointerTriggerWrap);
    types.Add("EffectMask", EffectMaskWrap);
    types.Add("PrefabHelper", PrefabHelperWrap);
    types.Add("EffectPlayer", EffectPlayerWrap);
    types.Add("SortingLayerController", SortingLayerControllerWrap);
    types.Add("AnimationCurveHelper", AnimationCurveHelperWrap);
    types.Add("Gradient", GradientWrap);
    types.Add("NoDrawBlock", NoDrawBlockWrap);
}
