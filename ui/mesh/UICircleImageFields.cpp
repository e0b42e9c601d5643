/*
 * Makes UICircleImage known to the component registry as a kind of Image with its four fields
 * under fixed names; nothing here calls the registering function, the constant at the end carries
 * it.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/mesh/UICircleImage.h"

namespace ui_circle_image_fields {

void RegisterUICircleImageComponents(engine::ComponentRegistry& registry) {
    registry.Register<UICircleImage>("UICircleImage")
        .Base("Image")
        .Field("FillPercent", &UICircleImage::FillPercent)
        .Field("Fill", &UICircleImage::Fill)
        .Field("Thickness", &UICircleImage::Thickness)
        .Field("Segements", &UICircleImage::Segements);
}

const shell::ClassOffer kUICircleImageOffer{"ui", nullptr, RegisterUICircleImageComponents};

}  // namespace ui_circle_image_fields
