/*
 * Offers AssetHolder to both Lua and the component registry. A constant ClassOffer carries the two
 * registration functions, one binding script calls and the other describing the layout field.
 */
#include "engine/assets/AssetFields.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/display/AssetHolder.h"

using namespace engine::lua;

namespace asset_holder_wrap {

// GetNorrel is overloaded: scripts call it with no parent or with one.
constexpr auto kGetNorrel0 = +[](AssetHolder& a) { return a.GetNorrel(); };
// The lambda fixes which overload is meant; a bare method address would be ambiguous.
constexpr auto kGetNorrel1 = +[](AssetHolder& a, engine::Transform* parent) { return a.GetNorrel(parent); };

void AssetHolderWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<AssetHolder, engine::Component>("AssetHolder");
    r.Function("GetNorrel", Overloads<kGetNorrel0, kGetNorrel1>);
    r.Function("FillRectParent", Function<&AssetHolder::FillRectParent>);
    Var<&AssetHolder::Asset>(r, "Asset");
    r.EndClass();
}

void RegisterAssetHolderComponents(engine::ComponentRegistry& registry) {
    using engine::fields::TemplateMember;
    // TemplateMember takes two members because the handle in Asset is paired with the shared
    // pointer in heldTemplate, which keeps a template asset alive.
    registry.Register<AssetHolder>("AssetHolder")
        .Field(TemplateMember("Asset", &AssetHolder::Asset, &AssetHolder::heldTemplate));
}

// The second string is the script class name and matches the one given to BeginClass.
const shell::ClassOffer kAssetHolderOffer{"ui", "AssetHolder", AssetHolderWrap,
                                          RegisterAssetHolderComponents};

}  // namespace asset_holder_wrap
