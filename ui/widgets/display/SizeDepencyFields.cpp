/*
 * Describes the fitter's text reference, padding and size limits to the component registry, and
 * offers that registration to the shell.
 */
#include "engine/ui/Text.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/display/SizeDepency.h"

namespace size_depency_fields {

void RegisterSizeDepencyComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // The keys repeat the member spelling, including depency, and layout data must match them
    // exactly.
    registry.Register<SizeDepency>("SizeDepency")
        .Field(Member("ignoreBestFit", &SizeDepency::ignoreBestFit))
        .Ref("depency", &SizeDepency::depency)
        .Field(Member("padding", &SizeDepency::padding))
        .Field(Member("size_min", &SizeDepency::size_min))
        .Field(Member("size_max", &SizeDepency::size_max));
}

const shell::ClassOffer kSizeDepencyOffer{"ui", nullptr, RegisterSizeDepencyComponents};

}  // namespace size_depency_fields
