#pragma once
#include <memory>

#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// Holds an object template of the layout and makes one copy of it on demand, under a parent the
// first time and the same copy afterwards; the copy can be stretched over its parent's rect.
class AssetHolder : public engine::Component {
  public:
    engine::Handle<engine::Object> Asset;
    // Keeps the template asset that content named for Asset (none for an object of the layout).
    std::shared_ptr<engine::Object> heldTemplate;

    // The held copy, made under the parent (the holder's own object when none is given) on first
    // use; none when Asset is not an object template.
    engine::SceneObject* GetNorrel();
    engine::SceneObject* GetNorrel(engine::Transform* parent);
    void FillRectParent();

  private:
    engine::Handle<engine::SceneObject> instance_;
};
