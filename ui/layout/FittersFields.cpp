/*
 * Registers the fitters and the grid as template components and defines how a Limit is read from
 * and written to JSON. Limit is a nested object in a template, so its two functions convert it for
 * the fields that hold one. The offer at the end passes the registration on under "ui" with no
 * script binding.
 */
#include <stdexcept>

#include "engine/ui/LayoutGroup.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/layout/Fitters.h"

// A limit in a template reads as {"Min": a, "Max": b} (missing ones 0).
void Read(const nlohmann::json& j, Limit& limit) {
    // A bare number or an array is refused with an exception. A missing key leaves that member as
    // the caller passed it, which is 0 for a fresh Limit.
    if (!j.is_object()) throw std::invalid_argument("an object with Min and Max was expected");
    if (j.contains("Min")) engine::fields::Read(j["Min"], limit.Min);
    if (j.contains("Max")) engine::fields::Read(j["Max"], limit.Max);
}
// Writes both keys even when they are 0, so the output can be read back by Read without loss of a
// bound.
nlohmann::json Write(const Limit& limit) {
    return {{"Min", limit.Min}, {"Max", limit.Max}};
}

namespace fitters_fields {

void RegisterFittersComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<ContentRatioFitter>("ContentRatioFitter")
        .Field(Member("_useAnchors", &ContentRatioFitter::_useAnchors))
        .Field(Member("_horLimit", &ContentRatioFitter::_horLimit))
        .Field(Member("_horFit", &ContentRatioFitter::_horFit))
        .Field(Member("_verLimit", &ContentRatioFitter::_verLimit))
        .Field(Member("_verFit", &ContentRatioFitter::_verFit));
    registry.Register<ContentScaleFitter>("ContentScaleFitter")
        .Field(Member("_baseSize", &ContentScaleFitter::_baseSize))
        .Field(Member("_maxScale", &ContentScaleFitter::_maxScale))
        .Field(Member("_horFit", &ContentScaleFitter::_horFit))
        .Field(Member("_verFit", &ContentScaleFitter::_verFit));
    // The class adds no fields of its own; naming the base ties it to the engine grid's
    // registration. The same call below does this for the size fitter, which adds its two
    // maximums.
    registry.Register<MyGridLayoutGroup>("MyGridLayoutGroup").Base("GridLayout");
    registry.Register<ContentSizeFitterWithMax>("ContentSizeFitterWithMax")
        .Base("SizeFitter")
        .Field(Member("m_HorizontalSizeMax", &ContentSizeFitterWithMax::m_HorizontalSizeMax))
        .Field(Member("m_VerticalSizeMax", &ContentSizeFitterWithMax::m_VerticalSizeMax));
}

const shell::ClassOffer kFittersOffer{"ui", nullptr, RegisterFittersComponents};

}  // namespace fitters_fields
