/*
 * Builds an item slot from child objects and relies on their order and names afterwards. The start
 * step puts the background first and the mark last, content copies go in at index 1, and a picture
 * change reads the child at that index. The mark is found by its name when it is shown or hidden,
 * so TopMarkName must still match the name given at start.
 */
#include "ui/widgets/display/UI_Item_Container.h"

#include "engine/assets/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"

void UI_Item_Container::OnStart() {
    engine::Transform& self = Owner().GetTransform();
    if (engine::SceneObject* bottom = BottomImage.Get()) {
        bottom->SetName(BottomImageName);
        bottom->GetTransform().SetParent(&self, true);
        bottom->GetTransform().SetAsFirstSibling();
        bottom->GetTransform().SetLocalScale(engine::Vector3::one);
    }
    if (engine::SceneObject* mark = TopMarkImage.Get()) {
        mark->SetName(TopMarkName);
        mark->SetActive(false);
        mark->GetTransform().SetParent(&self, true);
        mark->GetTransform().SetAsLastSibling();
        mark->GetTransform().SetLocalScale(engine::Vector3::one);
    }
}

void UI_Item_Container::setContent(engine::SceneObject* prefab) {
    // Holds the template that was passed in, not the copy made below; null clears it and adds
    // nothing.
    contentObject.Reset(prefab);
    if (!prefab) return;
    engine::SceneObject* copy = engine::Instantiate(*prefab);
    if (!copy) return;
    copy->SetName(contentName);
    copy->GetTransform().SetParent(&Owner().GetTransform(), true);
    copy->GetTransform().SetSiblingIndex(1);
    copy->GetTransform().SetLocalScale(engine::Vector3::one);
}

void UI_Item_Container::changeContent(engine::SceneObject* source) {
    // Only the sprite is taken over; a source that is null or has no image changes nothing.
    const engine::Image* from = source ? source->Get<engine::Image>() : nullptr;
    if (!from) return;
    engine::Transform& self = Owner().GetTransform();
    if (self.ChildCount() < 2) return;
    if (engine::Image* to = self.Child(1)->Owner().Get<engine::Image>()) to->SetSprite(from->GetSprite());
}

void UI_Item_Container::ShowMark(bool shown) {
    for (engine::Transform* child : Owner().GetTransform().Children())
        if (child->Owner().GetName() == TopMarkName) {
            child->Owner().SetActive(shown);
            // Stops at the first child with the name, so later children with the same name are
            // left alone.
            return;
        }
}
