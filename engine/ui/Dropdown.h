#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;

// A choice among options (a text and an image each). The value is the chosen index, clamped to
// the options; setting it fires onValueChanged(index) only on a change, and shows the chosen
// option in the caption text and image. A click or submit opens the list: a copy of the template
// object under the dropdown, with one copy of the item (the object holding itemText, or the
// template's first child) per option, its itemText and itemImage filled; clicking an item's toggle
// chooses it and closes the list. Cancel or a second click closes it.
class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler {
  public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    using DropdownEvent = Event<int>;
    DropdownEvent onValueChanged;

    Handle<RectTransform> templateRect;
    Handle<Text> captionText;
    Handle<Image> captionImage;
    Handle<Text> itemText;
    Handle<Image> itemImage;

    const std::vector<OptionData>& Options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<OptionData>& options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int Value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.Get() != nullptr; }
    // The open list's object (none while closed).
    SceneObject* List() const { return list_.Get(); }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnCancel(BaseEventData& data) override;
    void OnDisable() override;

  private:
    void Set(int v, bool notify);

    std::vector<OptionData> options_;
    int value_ = 0;
    Handle<SceneObject> list_;
};

}  // namespace engine
