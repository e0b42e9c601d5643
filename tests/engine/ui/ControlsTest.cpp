#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayerComponents.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/UiEventFixture.h"

using namespace engine;

namespace {

class ControlsTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
    }
    template <class C>
    C& MakeControl(const std::string& name, Vector2 at, Vector2 size = {100, 40},
                   Transform* parent = nullptr) {
        Image& image = MakeTarget(name, at, size, parent);
        return *image.Owner().Add<C>();
    }
};

}  // namespace

TEST_F(ControlsTest, AButtonClicksOnATapOrSubmitOnlyWhileItMayBeUsed) {
    auto& button = MakeControl<Button>("Ok", {300, 300});
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(system->CurrentSelectedGameObject(), &button.Owner()) << "a press selects the button";

    // The submit key goes to the selected object.
    input.KeyDown(KeyEvent::Return);
    rt.Frame();
    EXPECT_EQ(clicks, 2);
    input.KeyUp(KeyEvent::Return);

    button.SetInteractable(false);
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Disabled);
    Tap({300, 300});
    button.SetInteractable(true);
    CanvasGroup* group = canvas->Owner().Add<CanvasGroup>();
    group->SetInteractable(false);
    Tap({300, 300});
    EXPECT_EQ(clicks, 2);
    group->SetInteractable(true);
    Tap({300, 300});
    EXPECT_EQ(clicks, 3);

    // Removing every code listener makes the click reach no one.
    button.onClick.RemoveAllListeners();
    Tap({300, 300});
    EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, SelectionStatesFollowThePointer) {
    auto& button = MakeControl<Button>("Ok", {300, 300});
    button.transition = Selectable::Transition::ColorTint;
    using S = Selectable::SelectionState;
    input.MouseMove({300, 300});
    rt.Frame();
    EXPECT_EQ(button.CurrentSelectionState(), S::Highlighted);
    EXPECT_EQ(button.TintColor(), button.colors.highlightedColor);
    input.MouseDown(0);
    rt.Frame();
    EXPECT_EQ(button.CurrentSelectionState(), S::Pressed);
    EXPECT_STREQ(button.AnimationTrigger(), "Pressed");
    input.MouseUp(0);
    rt.Frame();
    EXPECT_EQ(button.CurrentSelectionState(), S::Selected);
    system->SetSelectedGameObject(nullptr);
    EXPECT_EQ(button.CurrentSelectionState(), S::Highlighted);
    input.MouseMove({900, 600});
    rt.Frame();
    EXPECT_EQ(button.CurrentSelectionState(), S::Normal);
}

// Three toggles in a group that must keep one on, then one that may switch off.
TEST_F(ControlsTest, AToggleGroupKeepsAtMostOneOn) {
    ToggleGroup* group = canvas->Owner().Add<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        auto& t = MakeControl<Toggle>("T" + std::to_string(i), {200.0f + 200.0f * i, 300});
        t.onValueChanged.Add(
            [&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t.SetGroup(group);
        toggles.push_back(&t);
    }
    rt.Frame();  // the group starts with its first toggle on
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(events, (std::vector<std::string>{"0+"}));

    events.clear();
    Tap({600, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "2+"})) << "the others go off before the new one tells";
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));

    events.clear();
    Tap({600, 300});  // the last one on stays on and tells no one
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(events.empty());
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(toggles[2]->IsOn()) << "the group still keeps one";

    group->SetAllowSwitchOff(true);
    events.clear();
    Tap({400, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"1-"}));
    EXPECT_FALSE(group->AnyTogglesOn());

    // Out of the group a toggle is on its own.
    toggles[0]->SetGroup(nullptr);
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
}

TEST_F(ControlsTest, ATogglesCheckMarkShowsItsState) {
    auto& toggle = MakeControl<Toggle>("T", {300, 300});
    Image& mark = MakeTarget("Checkmark", {300, 300}, {20, 20}, &toggle.GetTransform());
    toggle.graphic.Reset(&mark);
    toggle.SetIsOn(true);
    EXPECT_TRUE(mark.Enabled());
    toggle.SetIsOn(false);
    EXPECT_FALSE(mark.Enabled());
}

TEST_F(ControlsTest, SliderValuesAreClampedRoundedAndToldOnlyOnChange) {
    auto& slider = MakeControl<Slider>("S", {300, 300}, {200, 20});
    std::vector<float> told;
    slider.onValueChanged.Add([&](float v) { told.push_back(v); });
    slider.SetMinValue(0);
    slider.SetMaxValue(10);
    struct Case {
        bool whole;
        float set;
        float value;
        float normalized;
        bool tells;
    } cases[] = {
        {false, 2.5f, 2.5f, 0.25f, true}, {false, 2.5f, 2.5f, 0.25f, false}, {false, 20, 10, 1, true},
        {false, -5, 0, 0, true},          {true, 3.6f, 4, 0.4f, true},       {true, 4.2f, 4, 0.4f, false},
        {true, 4.6f, 5, 0.5f, true},
    };
    for (const Case& c : cases) {
        slider.SetWholeNumbers(c.whole);
        told.clear();
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.value) << c.set;
        EXPECT_FLOAT_EQ(slider.NormalizedValue(), c.normalized) << c.set;
        EXPECT_EQ(told.size(), c.tells ? 1u : 0u) << c.set;
    }
    told.clear();
    slider.SetValueWithoutNotify(7);
    EXPECT_TRUE(told.empty());
    EXPECT_FLOAT_EQ(slider.Value(), 7);
    // Lowering the maximum below the value clamps it, and says so.
    slider.SetMaxValue(6);
    EXPECT_EQ(told, (std::vector<float>{6}));
}

// A slider 200 wide with a fill and a handle: a press sets the value from where it lands along the
// handle's area, and a drag follows the pointer from its first pixel.
TEST_F(ControlsTest, ASliderFollowsThePressAndTheDrag) {
    auto& slider = MakeControl<Slider>("S", {300, 300}, {200, 20});
    RectTransform& fillArea = MakeStretched("Fill Area", slider.GetTransform());
    RectTransform& fill = MakeStretched("Fill", fillArea);
    RectTransform& area = MakeStretched("Handle Slide Area", slider.GetTransform());
    RectTransform& handle = MakeRect("Handle", &area);
    handle.SetSizeDelta({10, 0});
    slider.fillRect.Reset(&fill);
    slider.handleRect.Reset(&handle);
    slider.SetMaxValue(10);
    std::vector<float> told;
    slider.onValueChanged.Add([&](float v) { told.push_back(v); });

    Tap({250, 300});  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    ExpectNear(fill.AnchorMax(), {0.25f, 1}, 1e-6f);
    ExpectNear(handle.AnchorMin(), {0.25f, 0}, 1e-6f);

    rt.Frames(20);
    told.clear();
    Drag({250, 300}, {{2, 0}, {48, 0}, {500, 0}});
    // The press lands on the handle, which stays where it was under the pointer.
    EXPECT_EQ(told, (std::vector<float>{2.6f, 5.0f, 10.0f}));

    slider.SetDirection(Slider::Direction::RightToLeft);
    rt.Frames(20);
    Tap({250, 300});
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    ExpectNear(fill.AnchorMin(), {0.25f, 0}, 1e-6f);
}

TEST_F(ControlsTest, AScrollbarsValueStepsAndPlacesItsHandle) {
    auto& bar = MakeControl<Scrollbar>("Bar", {300, 300}, {20, 200});
    bar.SetDirection(Scrollbar::Direction::BottomToTop);
    RectTransform& area = MakeStretched("Sliding Area", bar.GetTransform());
    RectTransform& handle = MakeStretched("Handle", area);
    bar.handleRect.Reset(&handle);
    bar.SetSize(0.25f);
    std::vector<float> told;
    bar.onValueChanged.Add([&](float v) { told.push_back(v); });
    bar.SetValue(0.5f);
    ExpectNear(handle.AnchorMin(), {0, 0.375f}, 1e-6f);
    ExpectNear(handle.AnchorMax(), {1, 0.625f}, 1e-6f);
    bar.SetNumberOfSteps(3);  // 0, 0.5, 1
    bar.SetValue(0.7f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
    bar.SetValue(0.8f);
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    bar.SetValue(7);
    EXPECT_EQ(told, (std::vector<float>{0.5f, 1.0f}));
    // Dragging the handle by the free length moves the value from top to bottom.
    bar.SetNumberOfSteps(0);
    rt.Frames(20);
    Drag({300, 375}, {{0, -75}, {0, -75}});
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f);
}

// A dropdown with a template of one item: the list has an item per option; choosing one sets the
// value (told once), shows it in the caption and closes the list.
TEST_F(ControlsTest, ADropdownListsItsOptionsAndTakesTheChosenOne) {
    RegisterUiComponents(ComponentRegistry::Get());  // the list is a copy of the template
    auto& dropdown = MakeControl<Dropdown>("Dropdown", {300, 600}, {160, 30});
    RectTransform& caption = MakeStretched("Label", dropdown.GetTransform());
    dropdown.captionText.Reset(caption.Owner().Add<Text>());
    Image& tpl = MakeTarget("Template", {300, 450}, {160, 200}, &dropdown.GetTransform());
    Image& item = MakeTarget("Item", {300, 530}, {160, 30}, &tpl.GetTransform());
    Toggle* itemToggle = item.Owner().Add<Toggle>();
    (void)itemToggle;
    RectTransform& itemLabel = MakeStretched("Item Label", item.GetTransform());
    dropdown.itemText.Reset(itemLabel.Owner().Add<Text>());
    dropdown.templateRect.Reset(dynamic_cast<RectTransform*>(&tpl.GetTransform()));
    tpl.Owner().SetActive(false);

    std::vector<int> told;
    dropdown.onValueChanged.Add([&](int v) { told.push_back(v); });
    dropdown.AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
    EXPECT_EQ(dropdown.captionText->GetText(), "Low");
    dropdown.SetValue(9);
    EXPECT_EQ(dropdown.Value(), 2) << "clamped to the options";
    dropdown.SetValueWithoutNotify(0);
    EXPECT_EQ(told, (std::vector<int>{2}));

    Tap({300, 600});
    ASSERT_TRUE(dropdown.IsExpanded());
    SceneObject* list = dropdown.List();
    std::vector<std::string> labels;
    for (Text* t : list->FindAllInChildren<Text>())
        labels.push_back(t->GetText());
    EXPECT_EQ(labels, (std::vector<std::string>{"Low", "Medium", "High"}));
    // The copies stand where the template's item stood, one over the other; the second copy is
    // the list's third child (after the hidden original and the first copy).
    Toggle* medium = list->GetTransform().Child(2)->Owner().Get<Toggle>();
    ASSERT_NE(medium, nullptr);
    PointerEventData click = Pointer({300, 530});
    medium->OnPointerClick(click);
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_EQ(told, (std::vector<int>{2, 1}));
    EXPECT_EQ(dropdown.captionText->GetText(), "Medium");
    EXPECT_FALSE(dropdown.IsExpanded());
}
