/*
 * Describes the data fields of the three holder components, tying each field name to the member it
 * fills. The offer passes this one function on.
 */
#include "engine/assets/AssetFields.h"
#include "engine/assets/Sprite.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/UiHolders.h"

namespace ui_holders_fields {

void RegisterUiHoldersComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using engine::fields::Record;
    registry.Register<UISetRendererLayerHelper>("UISetRendererLayerHelper")
        .Field(Member("sortLayer", &UISetRendererLayerHelper::sortLayer))
        .Field(Member("order", &UISetRendererLayerHelper::order))
        .Field(Member("isAutoSetting", &UISetRendererLayerHelper::isAutoSetting));
    // Sprites are shared assets, so these two fields use AssetMember where the plain values use
    // Member.
    registry.Register<UIButtonHelper>("UIButtonHelper")
        .Field(engine::fields::AssetMember("normal", &UIButtonHelper::normal))
        .Field(engine::fields::AssetMember("gray", &UIButtonHelper::gray));
    // Each element of the exportGameobject list is itself described by a Record with three named
    // fields.
    registry.Register<UIExport>("UIExport")
        .Field(Member("exportGameobject", &UIExport::exportGameobject,
                      Record<UIExport::ExportInfo>()
                          .Field("obj", &UIExport::ExportInfo::obj)
                          .Field("name", &UIExport::ExportInfo::name)
                          .Field("type", &UIExport::ExportInfo::type)))
        .Field(Member("exportPath", &UIExport::exportPath));
}

// Unlike the offers of the wrapped widgets, this one has a null class name and no Lua binding
// function.
const shell::ClassOffer kUiHoldersOffer{"ui", nullptr, RegisterUiHoldersComponents};

}  // namespace ui_holders_fields
