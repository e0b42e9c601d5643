#include "ui/holders/UISpriteCollection.h"

#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"

const std::shared_ptr<UISpriteCollection::ImageList>& UISpriteCollection::Images() {
    // The test is on the pointer, not the size, so a subtree without images is also searched just
    // once until Clear.
    if (!m_Images) {
        m_Images = std::make_shared<ImageList>();
        for (engine::Image* image : Owner().FindAllInChildren<engine::Image>(IncludeInactive))
            m_Images->emplace_back(image);
    }
    return m_Images;
}
