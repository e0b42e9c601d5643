#pragma once
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class Image;
}

// Gathers the images of its object's subtree once, for the runtime atlas. Images hands out the
// kept list itself, so entries that the atlas clears stay cleared until Clear.
class UISpriteCollection : public engine::Component {
  public:
    using ImageList = std::vector<engine::Handle<engine::Image>>;

    bool IncludeInactive = true;

    // The kept list, gathered on first read (the object and its descendants, inactive ones too
    // when IncludeInactive).
    const std::shared_ptr<ImageList>& Images();
    // Forgets the list; the next read gathers again.
    void Clear() { m_Images.reset(); }

  private:
    std::shared_ptr<ImageList> m_Images;
};
