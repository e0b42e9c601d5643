/*
 * Offers HPBarFollow to Lua, with its delayed Delete and its two settings, and registers those
 * settings as component data.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/HPBarFollow.h"

using namespace engine::lua;

namespace hp_bar_follow_wrap {

// Scripts deal in plain scene objects, while the component holds a handle; this pair converts
// between them, and reading gives null once the target is gone.
constexpr auto kFollow = +[](HPBarFollow* h) { return h->FollowNorrel.Get(); };
constexpr auto kSetFollow = +[](HPBarFollow* h, engine::SceneObject* o) { h->FollowNorrel.Reset(o); };

void HPBarFollowWrap(Registrar& r) {
    r.BeginClass<HPBarFollow, engine::Component>("HPBarFollow");
    r.Function("Delete", Function<&HPBarFollow::Delete>);
    r.Variable("FollowNorrel", Getter<kFollow>, Setter<kSetFollow>);
    r.Variable("offsetY", Getter<&HPBarFollow::offsetY>, Setter<&HPBarFollow::offsetY>);
    r.EndClass();
}

void RegisterHPBarFollowComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // The target is registered as a reference to another object, the offset as a plain value.
    registry.Register<HPBarFollow>("HPBarFollow")
        .Ref("FollowNorrel", &HPBarFollow::FollowNorrel)
        .Field(Member("offsetY", &HPBarFollow::offsetY));
}

const shell::ClassOffer kHPBarFollowOffer{"ui", "HPBarFollow", HPBarFollowWrap,
                                          RegisterHPBarFollowComponents};

}  // namespace hp_bar_follow_wrap
