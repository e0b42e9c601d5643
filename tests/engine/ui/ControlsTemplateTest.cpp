/*
 * Builds UI object trees from JSON templates and checks that settings, references between parts
 * and button listeners arrive in the live objects. Both tests take the same path: parse the text,
 * validate it, turn it into a Template, instantiate that, then copy the live result with a second
 * Instantiate and switch the copy off. They then read components by child path and drive the tree
 * with a simulated touch, letting frames carry the press and release through the template's own
 * event system. Component types must be registered before a template is used, which the fixture
 * does in SetUp.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayerComponents.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// A panel with its own canvas, raycaster and event system, and one of each control, their parts
// tied by in-template references. Anchored positions are from the screen's centre (667, 375).
const char* kPanel = R"({
  "format": 1,
  "root": {
    "name": "Panel",
    "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
    "children": [
      {"name": "EventSystem", "components": [{"type": "EventSystem", "fields": {"pixelDragThreshold": 7}},
                                             {"type": "InputModule"}]},
      {"name": "Ok", "components": [
         {"type": "RectTransform", "fields": {"anchoredPosition": [-367, -75], "sizeDelta": [100, 40]}},
         {"type": "Image", "id": 1},
         {"type": "Button", "fields": {"targetGraphic": {"$ref": 1}, "transition": 1,
                                       "colors": {"pressedColor": [1, 0, 0]}}}]},
      {"name": "Tabs", "id": 2, "components": [{"type": "ToggleGroup", "fields": {"allowSwitchOff": true}}]},
      {"name": "Tab", "components": [
         {"type": "RectTransform", "fields": {"anchoredPosition": [-67, -75], "sizeDelta": [100, 40]}},
         {"type": "Image"},
         {"type": "Toggle", "fields": {"isOn": true, "group": {"$ref": 2}, "graphic": {"$ref": 3}}}],
       "children": [{"name": "Check", "id": 3, "components": [{"type": "Image"}]}]},
      {"name": "Volume", "components": [
         {"type": "RectTransform", "fields": {"anchoredPosition": [233, -75], "sizeDelta": [200, 20]}},
         {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 3,
                                       "fillRect": {"$ref": 4}}}],
       "children": [{"name": "Fill", "components": [
         {"type": "RectTransform", "id": 4, "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}]},
      {"name": "List", "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [200, 300]}},
         {"type": "ScrollRect", "fields": {"content": {"$ref": 5}, "viewport": {"$ref": 6}, "horizontal": false,
                                           "movementType": 2, "verticalScrollbar": {"$ref": 7}}}],
       "children": [
         {"name": "Viewport", "id": 6, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "RectMask"}],
          "children": [{"name": "Content", "id": 5, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                 "sizeDelta": [0, 900]}}]}]},
         {"name": "Bar", "components": [{"type": "Scrollbar", "id": 7, "fields": {"direction": 2}}]}]},
      {"name": "Name", "components": [
         {"type": "RectTransform", "fields": {"anchoredPosition": [0, 250], "sizeDelta": [200, 40]}},
         {"type": "Image"},
         {"type": "InputField", "fields": {"textComponent": {"$ref": 8}, "characterLimit": 8, "contentType": 7,
                                           "text": "secret", "caretBlinkRate": 2, "caretWidth": 3,
                                           "caretColor": [1, 0, 0, 1], "selectionColor": [0, 0, 1, 0.5]}}],
       "children": [{"name": "Text", "components": [{"type": "Text", "id": 8}]}]},
      {"name": "Quality", "components": [
         {"type": "Dropdown", "fields": {"captionText": {"$ref": 9}, "options": ["Low", {"text": "High"}],
                                         "value": 1}}],
       "children": [{"name": "Label", "components": [{"type": "Text", "id": 9}]}]}
    ]
  }
})";

class ControlsTemplateTest : public testing_support::UiFixture {
  protected:
    // The base SetUp comes first, then the render and UI types go into the shared registry, so
    // that the type names written in the JSON, such as "Image" or "Slider", can be matched to
    // components.
    void SetUp() override {
        UiFixture::SetUp();
        Log::SetConsoleEnabled(false);
        RegisterRenderComponents(ComponentRegistry::Get());
        RegisterUiComponents(ComponentRegistry::Get());
    }
    // Finds a component by the path of its object below the panel's root, for example "Tab/Check".
    // The result is null both when the path leads nowhere and when the object has no such
    // component, so a mistyped path looks the same as a missing component.
    template <class C>
    static C* At(SceneObject& panel, const char* path) {
        Transform* t = panel.GetTransform().FindChildPath(path);
        return t ? t->Owner().Get<C>() : nullptr;
    }
};

}  // namespace

// Settings and references are read straight after instantiation, before a frame runs, so those
// checks depend on loading alone. The tap and the scroll bar size need frames and therefore come
// last.
TEST_F(ControlsTemplateTest, APanelTemplateCarriesTheControlsTheirSettingsAndReferences) {
    const auto doc = nlohmann::json::parse(kPanel);
    std::string error;
    // The validator's message is streamed into the assertion, so a mistake in the JSON is reported
    // by its cause and the test stops before building from it.
    ASSERT_TRUE(ValidateTemplateDocument(doc, false, &error)) << error;
    auto t = Template::FromJson("UI_Controls", doc);
    ASSERT_TRUE(t);
    SceneObject* panel = Instantiate(*t);
    ASSERT_NE(panel, nullptr);
    // A copy of the live panel keeps its references inside itself too.
    SceneObject* copy = Instantiate(*panel);
    ASSERT_NE(copy, nullptr);
    // The copy has its own event system and a button at the same screen position, so it is
    // switched off to leave the panel alone in the frames below.
    copy->SetActive(false);

    auto* button = At<Button>(*panel, "Ok");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->targetGraphic.Get(), At<Image>(*panel, "Ok"));
    // The template gives three numbers, [1, 0, 0], and the colour is expected with alpha 1.
    EXPECT_EQ(button->colors.pressedColor, Color(1, 0, 0, 1));
    auto* tab = At<Toggle>(*panel, "Tab");
    // Id 2 stands on the Tabs object, not on its ToggleGroup. A reference to an object must
    // therefore resolve to the component type the field holds; the check mark's id 3 works the
    // same way, while ids 1, 4, 7, 8 and 9 stand on components.
    EXPECT_EQ(tab->Group(), At<ToggleGroup>(*panel, "Tabs"));
    EXPECT_TRUE(tab->Group()->AllowSwitchOff());
    EXPECT_EQ(tab->graphic.Get(), At<Image>(*panel, "Tab/Check"));
    EXPECT_TRUE(tab->IsOn());
    auto* slider = At<Slider>(*panel, "Volume");
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    // The owners are compared, which shows that the rect belongs to this panel's Fill object.
    EXPECT_EQ(&slider->fillRect->Owner(), &panel->GetTransform().FindChildPath("Volume/Fill")->Owner());
    auto* list = At<ScrollRect>(*panel, "List");
    EXPECT_EQ(&list->content->Owner(),
              &panel->GetTransform().FindChildPath("List/Viewport/Content")->Owner());
    EXPECT_EQ(list->VerticalScrollbar(), At<Scrollbar>(*panel, "List/Bar"));
    // Enum fields are written as numbers in the template: movementType 2 must load as Clamped.
    EXPECT_EQ(list->movementType, ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(list->horizontal);
    auto* name = At<InputField>(*panel, "Name");
    // The six letters fit within characterLimit 8, so the text loads whole, and GetText returns it
    // in plain form although the field is a password.
    EXPECT_EQ(name->GetText(), "secret");
    EXPECT_EQ(name->GetInputType(), InputField::InputType::Password);
    EXPECT_EQ(name->textComponent.Get(), At<Text>(*panel, "Name/Text"));
    EXPECT_FLOAT_EQ(name->caretBlinkRate, 2);
    EXPECT_EQ(name->caretWidth, 3);
    EXPECT_FLOAT_EQ(name->caretColor.r, 1);
    EXPECT_FLOAT_EQ(name->selectionColor.a, 0.5f);
    auto* quality = At<Dropdown>(*panel, "Quality");
    // The options mix a bare string and an object with a "text" key; both forms must count as one
    // option.
    EXPECT_EQ(quality->Options().size(), 2u);
    EXPECT_EQ(quality->Value(), 1);
    // Value 1 picks the second option, and its text must already be in the caption although no
    // frame has run since the panel was made.
    EXPECT_EQ(At<Text>(*panel, "Quality/Label")->GetText(), "High");

    // The template's event system runs the panel: a tap on the button clicks it.
    InputSystem input{rt};
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    rt.Frame();
    // The Ok button's centre is at (667 - 367, 375 - 75) = (300, 300). Press and release are put
    // in separate frames so that the event system meets them one after the other.
    input.TouchDown(0, {300, 300});
    rt.Frame();
    input.TouchUp(0);
    rt.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(At<EventSystem>(*panel, "EventSystem")->pixelDragThreshold, 7);
    // The scroll bar follows the clamped list: 300 of 900 shown.
    EXPECT_NEAR(list->VerticalScrollbar()->Size(), 1.0f / 3.0f, 1e-5f);
}

// A button that closes its popup and selects a field, by listeners stored in the template: they run
// before the listeners code adds and stay when code removes its own; a copy's listeners act on the
// copy's objects.
TEST_F(ControlsTemplateTest, StoredListenersComeFromTheTemplateAndStayWhenCodeRemovesItsOwn) {
    // Close refers to id 2 before Body declares it, so references must also resolve forward. The
    // order of the two stored listeners matters, since later checks address them by index.
    const char* kPopup = R"({
      "format": 1,
      "root": {
        "name": "Popup", "id": 1,
        "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
        "children": [
          {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "InputModule"}]},
          {"name": "Field", "components": [{"type": "InputField", "id": 3}]},
          {"name": "Close", "components": [
             {"type": "RectTransform", "fields": {"anchoredPosition": [-367, -75], "sizeDelta": [100, 40]}},
             {"type": "Image"},
             {"type": "Button", "fields": {"onClick": [
                {"target": {"$ref": 3}, "method": "Select"},
                {"target": {"$ref": 2}, "method": "SetActive", "argument": false}]}}]},
          {"name": "Body", "id": 2}
        ]
      }
    })";
    const auto doc = nlohmann::json::parse(kPopup);
    std::string error;
    ASSERT_TRUE(ValidateTemplateDocument(doc, false, &error)) << error;
    auto t = Template::FromJson("UI_Popup", doc);
    SceneObject* popup = Instantiate(*t);
    SceneObject* copy = Instantiate(*popup);
    // The copy's Close button covers the same spot, so it must be off before the tap. Only the
    // root is switched off; Body keeps its own active flag, which is what ActiveSelf reads below.
    copy->SetActive(false);
    auto* close = At<Button>(*popup, "Close");
    ASSERT_EQ(close->onClick.StoredListeners().size(), 2u);

    std::vector<std::string> order;
    close->onClick.Add([&] {
        order.push_back(popup->GetTransform().FindChildPath("Body")->Owner().ActiveSelf() ? "open"
                                                                                          : "closed");
    });
    // This drops the listener just added and must leave the two stored ones. Had the first
    // listener survived, order would hold two entries after the tap instead of one.
    close->onClick.RemoveAllListeners();
    close->onClick.Add([&] {
        order.push_back(popup->GetTransform().FindChildPath("Body")->Owner().ActiveSelf() ? "open"
                                                                                          : "closed");
    });
    InputSystem input{rt};
    rt.Frame();
    input.TouchDown(0, {300, 300});
    rt.Frame();
    input.TouchUp(0);
    rt.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"closed"})) << "the stored listeners ran first";
    // Focus comes from the stored Select call, which shows that the stored listeners outlived
    // RemoveAllListeners.
    EXPECT_TRUE(At<InputField>(*popup, "Field")->IsFocused());
    EXPECT_TRUE(copy->GetTransform().FindChildPath("Body")->Owner().ActiveSelf())
        << "the copy's body is its own";

    // The copy's listeners act on the copy.
    auto* copyClose = At<Button>(*copy, "Close");
    ASSERT_EQ(copyClose->onClick.StoredListeners().size(), 2u);
    // The target is the object itself here, because id 2 stands on Body, while the other
    // listener's target is the InputField component that carries id 3.
    EXPECT_EQ(copyClose->onClick.StoredListeners()[1].target.Get(),
              &copy->GetTransform().FindChildPath("Body")->Owner());
    EXPECT_EQ(copyClose->onClick.StoredListeners()[0].target.Get(), At<InputField>(*copy, "Field"));
    // Invoked directly because the copy is inactive and gets no taps.
    copyClose->onClick.Invoke();
    EXPECT_FALSE(copy->GetTransform().FindChildPath("Body")->Owner().ActiveSelf());

    // What the check refuses.
    struct Case {
        const char* listeners;
        const char* message;
    } cases[] = {
        {R"([{"target": {"$ref": 9}, "method": "Select"}])", "refers to id 9, which is not in the document"},
        {R"([{"method": "Select"}])", "a listener is"},
        {R"([{"target": {"$ref": 2}, "method": "SetActive", "argument": "no"}])",
         "SetActive takes true or false"},
        {R"({"target": {"$ref": 2}})", "an array of listeners was expected"},
    };
    for (const Case& c : cases) {
        // A fresh copy of the valid document is taken per case, so the replaced listeners are its
        // only fault.
        auto bad = doc;
        // The indexes follow the order in kPopup: child 2 is Close and its component 2 is the
        // Button. Reordering the template means changing them too.
        bad["root"]["children"][2]["components"][2]["fields"]["onClick"] = nlohmann::json::parse(c.listeners);
        EXPECT_FALSE(ValidateTemplateDocument(bad, false, &error)) << c.listeners;
        // The same string is reused across cases, and since the expected fragments differ, text
        // left from an earlier case would not match.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
