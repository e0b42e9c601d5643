/*
 * Registers UIImageMirror with its one field, _direction, which scene data stores by number, and
 * puts that registration into the offer at the end.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/mesh/UIImageMirror.h"

namespace ui_image_mirror_fields {

void RegisterUIImageMirrorComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIImageMirror>("UIImageMirror").Field("_direction", &UIImageMirror::_direction);
}

const shell::ClassOffer kUIImageMirrorOffer{"ui", nullptr, RegisterUIImageMirrorComponents};

}  // namespace ui_image_mirror_fields
