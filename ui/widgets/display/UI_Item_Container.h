#pragma once
#include <string>

#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

// One item slot in three layers under its object: the background first, the content (a copy of a
// template) at index 1, and the selection mark last, hidden until chosen.
class UI_Item_Container : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> BottomImage;
    engine::Handle<engine::SceneObject> TopMarkImage;
    engine::Handle<engine::SceneObject> contentObject;
    std::string BottomImageName = "Panel";
    std::string TopMarkName = "mark";
    std::string contentName = "content";

    void setContent(engine::SceneObject* prefab);
    void changeContent(engine::SceneObject* source);
    void onChoosed() { ShowMark(true); }
    void unChoosed() { ShowMark(false); }
    // Leaves the content as it is.
    void deleteContent() {}

    void OnStart() override;

  private:
    void ShowMark(bool shown);
};
