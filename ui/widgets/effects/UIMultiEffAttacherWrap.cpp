/*
 * Gives scripts the attacher and its nodes as two types, and registers the attacher as one
 * component. A node is no component of its own, so its fields are described as a record inside the
 * Nodes field. Scripts reach a copy either through the attacher, with a flag and a node index, or
 * by taking a node from Nodes and calling it directly.
 */
#include "engine/assets/AssetFields.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/effects/UIMultiEffAttacher.h"

using namespace engine::lua;

namespace ui_multi_eff_attacher_wrap {

using U = UIMultiEffAttacher;
using N = UIMultiEffAttacher::Node;

void UIMultiEffAttacherWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<U, engine::Component>("UIMultiEffAttacher");
    // The flag comes first: Play(true, 0, 2) plays copy 2 of node 0, and Play(false, 0, 2) stops
    // it.
    r.Function("Play", Function<&U::Play>);
    r.Function("PlayAll", Function<&U::PlayAll>);
    Var<&U::Nodes>(r, "Nodes");
    r.EndClass();
}

void UIMultiEffAttacherNodeWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<N>("Node");
    r.Function("Play", Function<&N::Play>);
    r.Function("Stop", Function<&N::Stop>);
    r.Function("PlayAll", Function<&N::PlayAll>);
    r.Function("StopAll", Function<&N::StopAll>);
    r.Function("Refill", Function<&N::Refill>);
    r.Function("Init", Function<&N::Init>);
    r.Function("Clear", Function<&N::Clear>);
    r.Function("New", Function<&Make<N>>);
    Var<&N::ChangeEffTransform>(r, "ChangeEffTransform");
    Var<&N::EffectPos>(r, "EffectPos");
    Var<&N::EffectScale>(r, "EffectScale");
    // Scripts know GameObjectCtrl by this name, while the record below keeps the member's own
    // name.
    Var<&N::GameObjectCtrl>(r, "NorrelCtrl");
    Var<&N::EffectParents>(r, "EffectParents");
    r.EndClass();
}

// Adds both types in one call. The node is filed under its qualified name, although its class is
// begun as plain Node.
void AddUIMultiEffAttacherWraps(ScriptTypeTable& types) {
    types.Add("UIMultiEffAttacher", UIMultiEffAttacherWrap);
    types.Add("UIMultiEffAttacher.Node", UIMultiEffAttacherNodeWrap);
}

// A node's fields are a record of the attacher's "Nodes" list.
void RegisterUIMultiEffAttacherComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using engine::fields::Record;
    Record<N> node;
    // Ties _prefab to heldTemplate on the named record first; the other fields follow in the chain
    // below.
    engine::fields::TemplateField(node, "_prefab", &N::_prefab, &N::heldTemplate);
    registry.Register<U>("UIMultiEffAttacher")
        .Field(Member("Nodes", &U::Nodes,
                      node.Field("ChangeEffTransform", &N::ChangeEffTransform)
                          .Field("EffectPos", &N::EffectPos)
                          .Field("EffectScale", &N::EffectScale)
                          .Field("GameObjectCtrl", &N::GameObjectCtrl)
                          .Field("InitOnAwake", &N::InitOnAwake)
                          .Field("_beginStop", &N::_beginStop)
                          .Field("EffectParents", &N::EffectParents)));
}

const shell::ClassOffer kUIMultiEffAttacherOffer{"ui", AddUIMultiEffAttacherWraps,
                                                 RegisterUIMultiEffAttacherComponents};

}  // namespace ui_multi_eff_attacher_wrap
