/*
 * Registers the material commands and the marker component with the names their fields go by in
 * data. The fields map straight to members except Propertys, a list of structs, for which
 * PropertyList supplies a reader and a writer by hand.
 */
#include <utility>

#include "battle/cutscene/CmtMaterialCommands.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace cmt_material_commands_fields {

// The animated properties as a list of {"ShaderProperty", "StartValue", "EndValue"} objects.
engine::ComponentField PropertyList() {
    engine::ComponentField f;
    f.name = "Propertys";
    f.read = [](engine::Component& c, const nlohmann::json& j) {
        // The cast is unchecked, so this field may be attached only to CmtMaterialAnim or a class
        // derived from it.
        auto& list = static_cast<CmtMaterialAnim&>(c).Propertys;
        // Emptied before the type check, so loading replaces earlier entries and anything but an
        // array leaves the list empty.
        list.clear();
        if (!j.is_array()) return;
        for (const nlohmann::json& item : j) {
            CmtMaterialProperty p;
            // A missing key falls back to an empty name or 0, so an item with only a
            // ShaderProperty ramps from 0 to 0. Each item must be a JSON object, because value()
            // throws on other kinds.
            engine::fields::Read(item.value("ShaderProperty", nlohmann::json("")), p.ShaderProperty);
            engine::fields::Read(item.value("StartValue", nlohmann::json(0)), p.StartValue);
            engine::fields::Read(item.value("EndValue", nlohmann::json(0)), p.EndValue);
            list.push_back(std::move(p));
        }
    };
    f.write = [](const engine::Component& c) {
        // Starts out as an array, so an empty list is written as [] and not as null.
        nlohmann::json out = nlohmann::json::array();
        for (const CmtMaterialProperty& p : static_cast<const CmtMaterialAnim&>(c).Propertys)
            out.push_back({{"ShaderProperty", p.ShaderProperty},
                           {"StartValue", p.StartValue},
                           {"EndValue", p.EndValue}});
        return out;
    };
    return f;
}

void RegisterCmtMaterialCommandsComponents(engine::ComponentRegistry& registry) {
    using namespace engine::fields;
    registry.Register<CmtMaterialAnim>("CmtMaterialAnim")
        .Base("CmtBase")
        .Field(Member("m_eTarget", &CmtMaterialAnim::m_eTarget))
        .Field(PropertyList())
        .Field(Member("FirstTime", &CmtMaterialAnim::FirstTime))
        .Field(Member("ThirdTime", &CmtMaterialAnim::ThirdTime));
    // No base is named here: the marker derives from engine::Component directly and is not a
    // timeline command.
    registry.Register<CmtReplaceMaterial>("CmtReplaceMaterial")
        .Field(engine::fields::AssetMember("Orignal", &CmtReplaceMaterial::Orignal))
        .Field(engine::fields::AssetMember("Replace", &CmtReplaceMaterial::Replace));
    registry.Register<CmtReplaceMat>("CmtReplaceMat")
        .Base("CmtBase")
        .Field(Member("m_eTarget", &CmtReplaceMat::m_eTarget))
        .Field(Member("ShaderProperty", &CmtReplaceMat::ShaderProperty))
        .Field(Member("StartValue", &CmtReplaceMat::StartValue))
        .Field(Member("EndValue", &CmtReplaceMat::EndValue))
        .Field(Member("FirstTime", &CmtReplaceMat::FirstTime))
        .Field(Member("ThirdTime", &CmtReplaceMat::ThirdTime));
    registry.Register<CmtReplaceMat2>("CmtReplaceMat2")
        .Base("CmtBase")
        .Field(engine::fields::AssetListMember("Replace", &CmtReplaceMat2::Replace));
}

// Only the function's address is handed over, so the registry must exist when the function is
// called, not when this constant is built.
const shell::ClassOffer kCmtMaterialCommandsOffer{"battle", nullptr, RegisterCmtMaterialCommandsComponents};

}  // namespace cmt_material_commands_fields
