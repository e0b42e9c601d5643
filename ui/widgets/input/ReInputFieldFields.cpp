#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/input/ReInputField.h"

namespace re_input_field_fields {

void RegisterReInputFieldComponents(engine::ComponentRegistry& registry) {
    registry.Register<ReInputField>("ReInputField").Base("InputField");
}

const shell::ClassOffer kReInputFieldOffer{"ui", nullptr, RegisterReInputFieldComponents};

}  // namespace re_input_field_fields
