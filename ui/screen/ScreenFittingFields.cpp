/*
 * Registers the screen fitting components and describes which of their members are stored as JSON.
 * The two widget lists need a field of their own kind, built by RotateObjList, because each is
 * optional and null has to survive reading and writing.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/screen/ScreenFitting.h"

namespace screen_fitting_fields {

// The rotated widgets of AdjustRotateUIObj, [{"uiRt": {"$ref": id}, "initSize": [w, h]}], or null
// for no list.
engine::ComponentField RotateObjList(
    std::string name, std::optional<std::vector<AdjustRotateUIObj::UIRotateObj>> AdjustRotateUIObj::*member) {
    using Obj = AdjustRotateUIObj::UIRotateObj;
    engine::fields::Record<Obj> record;
    record.Field("uiRt", &Obj::uiRt).Field("initSize", &Obj::initSize);
    // The pointer to member lets one function serve both lists. The lambdas capture it and the
    // record by value because they outlive this call.
    engine::ComponentField f;
    f.name = std::move(name);
    f.read = [member, record](engine::Component& c, const nlohmann::json& j) {
        // The cast is valid only while the field is attached to the AdjustRotateUIObj
        // registration.
        auto& list = static_cast<AdjustRotateUIObj&>(c).*member;
        if (j.is_null()) {
            list.reset();
            return;
        }
        list = record.ReadList(j);
    };
    f.write = [member, record](const engine::Component& c) {
        const auto& list = static_cast<const AdjustRotateUIObj&>(c).*member;
        // A list that is present but empty still goes through WriteList; only an absent one is
        // written as null.
        return list ? record.WriteList(*list) : nlohmann::json();
    };
    return f;
}

void RegisterScreenFittingComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<UpdateMatchWidthOrHeight>("UpdateMatchWidthOrHeight");
    // lastSize and selfRt are not registered, since OnCreate fills them from the live rectangle.
    registry.Register<AdjustRotateUIObj>("AdjustRotateUIObj")
        .Field(RotateObjList("horObjs", &AdjustRotateUIObj::horObjs))
        .Field(RotateObjList("verObjs", &AdjustRotateUIObj::verObjs));
    registry.Register<AutoAdjustAllScreen>("AutoAdjustAllScreen")
        .Field(Member("Align", &AutoAdjustAllScreen::Align));
}

const shell::ClassOffer kScreenFittingOffer{"ui", nullptr, RegisterScreenFittingComponents};

}  // namespace screen_fitting_fields
