/*
 * Registers AddGUIOverlayShader as a component, with NoChangeGray as its one field.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "scenes/effects/AddGUIOverlayShader.h"
#include "shell/ClassOffer.h"

namespace add_gui_overlay_shader_fields {

void RegisterAddGUIOverlayShaderComponents(engine::ComponentRegistry& registry) {
    registry.Register<AddGUIOverlayShader>("AddGUIOverlayShader")
        .Field("NoChangeGray", &AddGUIOverlayShader::NoChangeGray);
}

// Built during static initialisation; it carries the component registration and no script wrap.
const shell::ClassOffer kAddGUIOverlayShaderOffer{"scenes", nullptr, RegisterAddGUIOverlayShaderComponents};

}  // namespace add_gui_overlay_shader_fields
