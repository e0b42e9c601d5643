/*
 * Registers the item slot as a component, with its object references and the names it gives its
 * children.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/display/UI_Item_Container.h"

namespace ui_item_container_fields {

void RegisterUI_Item_ContainerComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // A name that content leaves out should keep the default from the class, such as "mark". The
    // quoted keys are separate from the C++ members, so renaming a member does not rename its key.
    registry.Register<UI_Item_Container>("UI_Item_Container")
        .Ref("BottomImage", &UI_Item_Container::BottomImage)
        .Ref("TopMarkImage", &UI_Item_Container::TopMarkImage)
        .Ref("contentObject", &UI_Item_Container::contentObject)
        .Field(Member("BottomImageName", &UI_Item_Container::BottomImageName))
        .Field(Member("TopMarkName", &UI_Item_Container::TopMarkName))
        .Field(Member("contentName", &UI_Item_Container::contentName));
}

const shell::ClassOffer kUI_Item_ContainerOffer{"ui", nullptr, RegisterUI_Item_ContainerComponents};

}  // namespace ui_item_container_fields
