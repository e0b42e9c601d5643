/*
 * Keeps a list of options with one chosen index, and opens a popup made by copying a template.
 * Changes of value made through Set clamp the index, refresh the caption and then, if asked, tell
 * the listeners. Show copies the template, finds its item again by child indices and copies that
 * once per option; choosing a row comes back through SetValue and Hide. The open list is held in
 * list_, which Hide and OnDisable both destroy and reset.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/base/Log.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {

// The sibling indices from an ancestor down to a descendant; false when it is not below.
bool IndexPath(const Transform& ancestor, const Transform& descendant, std::vector<int>& path) {
    path.clear();
    // The climb collects indices from the bottom up, hence the reversal: child 2 of the ancestor's
    // child 0 gives {0, 2}. Passing the root means the object is not below, and an object compared
    // with itself gives true with an empty path.
    for (const Transform* t = &descendant; t != &ancestor; t = t->Parent()) {
        if (!t) return false;
        path.push_back(t->SiblingIndex());
    }
    std::reverse(path.begin(), path.end());
    return true;
}

// Replays a path from IndexPath inside a copy, whose objects are new but whose children stand in
// the same order. Null when a step has no such child.
Transform* Follow(Transform& from, const std::vector<int>& path) {
    Transform* t = &from;
    for (int i : path) {
        if (!t || i >= t->ChildCount()) return nullptr;
        t = t->Child(i);
    }
    return t;
}

}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // With a value of 4 and three new options, the value becomes 2 and listeners are told. If the
    // index still fits, Set returns early, so the refresh below is needed to show the new text.
    Set(value_, true);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    // The value stays, but the caption may change: index 0 of an empty list showed nothing and now
    // has an option.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Written directly and not through Set, so listeners are not told of this reset.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}

void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::Set(int v, bool notify) {
    // With three options 7 becomes 2 and -1 becomes 0; an empty list is handled apart because
    // clamp needs an upper bound no lower than the lower one.
    const int clamped = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    if (clamped == value_) return;
    value_ = clamped;
    // The caption is refreshed before the listeners run, so they already see it match the new
    // value.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown = (value_ >= 0 && value_ < static_cast<int>(options_.size()))
                                  ? &options_[static_cast<size_t>(value_)]
                                  : nullptr;
    if (Text* caption = captionText.Get()) caption->SetText(shown ? shown->text : std::string());
    if (Image* image = captionImage.Get()) {
        image->SetSprite(shown ? shown->image : nullptr);
        // An image without a sprite is switched off so that it draws nothing.
        image->SetEnabled(shown && shown->image);
    }
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || IsExpanded()) return;
    RectTransform* tpl = templateRect.Get();
    if (!tpl) {
        Log::Error(
            "The dropdown template is not assigned. The template needs to be assigned and must have a child "
            "object with a toggle serving as the item.");
        return;
    }
    // The item is the toggle that holds the item text (or image), below the template.
    Toggle* itemToggle = nullptr;
    // The text is tried first and the image only if the text led to no toggle; failing both, the
    // first toggle found from the template is taken.
    for (Component* holder :
         {static_cast<Component*>(itemText.Get()), static_cast<Component*>(itemImage.Get())})
        if (holder && !itemToggle) itemToggle = holder->Owner().FindInParents<Toggle>(true);
    if (!itemToggle && tpl->ChildCount() > 0) itemToggle = tpl->Owner().FindInChildren<Toggle>(true);
    std::vector<int> itemPath, textPath, imagePath;
    // An empty path means the toggle sits on the template itself, which cannot serve as a row
    // inside the list.
    if (!itemToggle || !IndexPath(*tpl, itemToggle->GetTransform(), itemPath) || itemPath.empty()) {
        Log::Error(
            "The dropdown template is not valid. The template must have a child object with a toggle serving "
            "as the item.");
        return;
    }
    // A text that lies outside the toggle is not part of a row's copy, so rows are then left
    // without a label of their own.
    const bool hasText =
        itemText && IndexPath(itemToggle->GetTransform(), itemText->GetTransform(), textPath);
    const bool hasImage =
        itemImage && IndexPath(itemToggle->GetTransform(), itemImage->GetTransform(), imagePath);

    SceneObject* list = Instantiate(tpl->Owner(), &Owner().GetTransform());
    if (!list) return;
    list->SetName("Dropdown List");
    list->SetActive(true);
    list_.Reset(list);
    Transform* proto = Follow(list->GetTransform(), itemPath);
    if (!proto) return;
    Handle<Dropdown> self(this);
    for (size_t i = 0; i < options_.size(); ++i) {
        SceneObject* item = Instantiate(proto->Owner(), proto->Parent());
        item->SetName("Item " + std::to_string(i) + ": " + options_[i].text);
        item->SetActive(true);
        if (Transform* t = hasText ? Follow(item->GetTransform(), textPath) : nullptr)
            if (Text* text = t->Owner().Get<Text>()) text->SetText(options_[i].text);
        if (Transform* t = hasImage ? Follow(item->GetTransform(), imagePath) : nullptr)
            if (Image* image = t->Owner().Get<Image>()) {
                image->SetSprite(options_[i].image);
                image->SetEnabled(options_[i].image != nullptr);
            }
        if (Toggle* toggle = item->Get<Toggle>()) {
            // The chosen row is marked before the listener is added and without notice, so
            // building the list does not count as a choice.
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
            const int index = static_cast<int>(i);
            // The toggle's new state is ignored: clicking the row already chosen turns it off, yet
            // SetValue finds no change and the list still closes. The handle covers a dropdown
            // destroyed before the toggle fires.
            toggle->onValueChanged.Add([self, index](bool) {
                if (Dropdown* d = self.Get()) {
                    d->SetValue(index);
                    d->Hide();
                }
            });
        }
    }
    // The item served as the pattern for the rows, so it is hidden only after the last copy is
    // made.
    proto->Owner().SetActive(false);
}

void Dropdown::Hide() {
    if (SceneObject* list = list_.Get()) Runtime::Current().Destroy(list);
    list_.Reset();
    // Selection returns to the dropdown, even when no list was open, as can happen through
    // OnCancel.
    Select();
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
    // Submitting only opens: Show returns at once if the list is already there.
    Show();
}

void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

void Dropdown::OnDisable() {
    // The list goes as in Hide but without Select, since a dropdown being disabled should not take
    // the selection.
    if (SceneObject* list = list_.Get()) Runtime::Current().Destroy(list);
    list_.Reset();
    Selectable::OnDisable();
}

}  // namespace engine
