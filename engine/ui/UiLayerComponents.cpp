/*
 * Registers the UI layer with a ComponentRegistry, both the interactive controls and the rects,
 * canvases, graphics and layouts they are built from, so that their state can be read from and
 * written to JSON. RegisterUiComponents is the way in: it first runs RegisterControls and then
 * adds the rest itself. Simple values use Member or Property, handles use Ref or RefProperty,
 * assets use AssetProperty, and events use StoredListenersField. The functions ahead of the
 * registrations build the fields whose JSON form needs its own code; their read halves gather the
 * new value in a local and hand it to the component at the end, so a read that throws part way
 * leaves the component as it was.
 */
#include "engine/ui/UiLayerComponents.h"

#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/SceneObject.h"
#include "engine/world/StoredListeners.h"

namespace engine {
namespace {

using fields::Member;
using fields::Property;
using fields::RefProperty;

// A text's font is named; a name the process has not seen makes a font of that name.
// A graphic's own material, named by reference; a graphic without one (drawn with the default UI
// material) writes null.
ComponentField GraphicMaterialField() {
    // The members are set by name, and those not mentioned keep their defaults, as the empty
    // braces do in the fields below.
    ComponentField f;
    f.name = "material";
    // The cast to Graphic is unchecked, so the field may only be registered on Graphic or a type
    // derived from it. The key is passed along to ReadAsset together with the value.
    f.read = [](Component& c, const nlohmann::json& j) {
        static_cast<Graphic&>(c).SetMaterial(fields::ReadAsset<Material>(j, "material"));
    };
    f.write = [](const Component& c) -> nlohmann::json {
        const auto& g = static_cast<const Graphic&>(c);
        // The test for an own material comes first because GetMaterial alone does not tell whether
        // the material was set on this graphic. Without it a graphic drawn with the default could
        // be written as if that material had been chosen for it.
        return g.HasOwnMaterial() ? fields::WriteAsset(g.GetMaterial()) : nlohmann::json();
    };
    return f;
}

// The JSON value is just the font's name, not a reference to an asset as with a material or a
// sprite, so reading it goes through Font::Named and not through ReadAsset.
ComponentField FontField() {
    return {"font",
            [](Component& c, const nlohmann::json& j) {
                // Reading into a local keeps the old font in place when the value turns out not to
                // be readable and Read throws.
                std::string name;
                fields::Read(j, name);
                static_cast<Text&>(c).SetFont(Font::Named(name));
            },
            [](const Component& c) {
                const auto& f = static_cast<const Text&>(c).GetFont();
                // No font is written as null and not as an empty string, so the two cases stay
                // distinct in the data.
                return f ? nlohmann::json(f->GetName()) : nlohmann::json(nullptr);
            },
            {},
            {}};
}

// Margins as {"left", "right", "top", "bottom"} (missing ones 0).
ComponentField PaddingField() {
    // Both functions cast to LayoutGroup, so the field sits on that registration, and grid and
    // linear layouts reach it through their base.
    return {
        "padding",
        [](Component& c, const nlohmann::json& j) {
            // Without this test a number or a string would pass quietly: contains is false for
            // every key on a json that is not an object, and the padding would be reset to its
            // defaults.
            if (!j.is_object()) throw std::invalid_argument("an object of margins was expected");
            // A fresh offset, not the present padding, is what makes a missing margin 0: {"top":
            // 10, "bottom": 10} read into a group with left 6 sets left back to 0. ColorsField
            // below does the opposite and keeps what is missing.
            RectOffset p;
            // Each entry pairs a key with the address of the margin it fills. Only the first has
            // to name std::pair, since the element type is deduced from it. A key is looked up
            // only after contains, because operator[] on a const json has no defined result for a
            // missing one.
            for (auto [key, at] :
                 {std::pair{"left", &p.left}, {"right", &p.right}, {"top", &p.top}, {"bottom", &p.bottom}})
                if (j.contains(key)) fields::Read(j[key], *at);
            // SetPadding gets all four margins in one call, so the group never sees a half-read
            // padding.
            static_cast<LayoutGroup&>(c).SetPadding(p);
        },
        [](const Component& c) {
            const RectOffset& p = static_cast<const LayoutGroup&>(c).Padding();
            // The keys must match those of the read function above; a key changed on one side only
            // would be skipped on the next read and its margin would come back as 0.
            return nlohmann::json{{"left", p.left}, {"right", p.right}, {"top", p.top}, {"bottom", p.bottom}};
        },
        {},
        {}};
}

// The colours of a colour tint as {"normalColor", "highlightedColor", "pressedColor",
// "selectedColor", "disabledColor", "colorMultiplier", "fadeDuration"} (missing ones keep theirs).
ComponentField ColorsField() {
    // The block is cast from Selectable, so this one field serves the button, toggle, slider,
    // scrollbar, input field and dropdown, which name Selectable as their base.
    return {"colors",
            [](Component& c, const nlohmann::json& j) {
                if (!j.is_object()) throw std::invalid_argument("an object of colours was expected");
                // This is a copy of the present colours, so a partial object changes only what it
                // names: {"fadeDuration": 0.2} sets the fade time and leaves the five colours and
                // the multiplier alone. Keys that are not known are ignored.
                ColorBlock b = static_cast<Selectable&>(c).colors;
                // The five colours share a type and so fit one list of key and address; the two
                // numbers after them have another type and are read one by one.
                for (auto [key, at] : {std::pair{"normalColor", &b.normalColor},
                                       {"highlightedColor", &b.highlightedColor},
                                       {"pressedColor", &b.pressedColor},
                                       {"selectedColor", &b.selectedColor},
                                       {"disabledColor", &b.disabledColor}})
                    if (j.contains(key)) fields::Read(j[key], *at);
                if (j.contains("colorMultiplier")) fields::Read(j["colorMultiplier"], b.colorMultiplier);
                if (j.contains("fadeDuration")) fields::Read(j["fadeDuration"], b.fadeDuration);
                // The block is assigned to a public member, so no setter runs here. Code that has
                // to react to new colours would need a Property-like setter instead.
                static_cast<Selectable&>(c).colors = b;
            },
            [](const Component& c) {
                const ColorBlock& b = static_cast<const Selectable&>(c).colors;
                // Colours go through fields::Write to get their JSON form, while the two numbers
                // convert to json by themselves. All seven entries are written, so the result
                // overrides every value when it is read back.
                return nlohmann::json{{"normalColor", fields::Write(b.normalColor)},
                                      {"highlightedColor", fields::Write(b.highlightedColor)},
                                      {"pressedColor", fields::Write(b.pressedColor)},
                                      {"selectedColor", fields::Write(b.selectedColor)},
                                      {"disabledColor", fields::Write(b.disabledColor)},
                                      {"colorMultiplier", b.colorMultiplier},
                                      {"fadeDuration", b.fadeDuration}};
            },
            {},
            {}};
}

// A dropdown's options as texts: ["Low", "High"] (or [{"text": "Low"}, ...]).
ComponentField OptionsField() {
    // The read function takes both forms, even mixed in one array: ["Low", {"text": "High",
    // "image": ...}] gives two options, the first without an image.
    return {"options",
            [](Component& c, const nlohmann::json& j) {
                if (!j.is_array()) throw std::invalid_argument("an array of options was expected");
                // The new list is built apart and replaces the old one as a whole. Options are not
                // merged, so an empty array clears the dropdown.
                std::vector<Dropdown::OptionData> options;
                for (const auto& o : j) {
                    std::string text;
                    std::shared_ptr<Sprite> image;
                    // An element that is not an object is handed to Read as the text itself.
                    if (o.is_object()) {
                        // Unlike the margins and colours, an unknown key is an error here. A
                        // misspelt {"txt": "Low"} would otherwise become an option with an empty
                        // text, since both known keys may be left out.
                        for (const auto& [key, value] : o.items())
                            if (key != "text" && key != "image")
                                throw std::invalid_argument("an option is a text or {\"text\", \"image\"}");
                        if (o.contains("text")) fields::Read(o["text"], text);
                        if (o.contains("image")) image = fields::ReadAsset<Sprite>(o["image"], "image");
                    } else {
                        fields::Read(o, text);
                    }
                    // Both locals are made anew for each element, so moving the image out is
                    // harmless and an option without one cannot pick up that of the option before
                    // it.
                    options.push_back({text, std::move(image)});
                }
                static_cast<Dropdown&>(c).SetOptions(std::move(options));
            },
            // An option with an image writes as {"text", "image"}, one without as its text.
            [](const Component& c) {
                // The value is made an array from the start because a default json is null: a
                // dropdown without options writes [], which the read function accepts, while null
                // would make it throw.
                nlohmann::json out = nlohmann::json::array();
                for (const auto& o : static_cast<const Dropdown&>(c).Options()) {
                    // The test is on the written form and not on the pointer, so an image for
                    // which WriteAsset gives null also falls back to the plain text form. The json
                    // made for the test is then moved into the output, so the asset is written
                    // once.
                    if (nlohmann::json image = fields::WriteAsset(o.image); !image.is_null())
                        out.push_back({{"text", o.text}, {"image", std::move(image)}});
                    else
                        out.push_back(o.text);
                }
                return out;
            },
            {},
            {}};
}

// Registers the event system, the input and raycast components and the controls. Every base named
// in here is also registered in here, ahead of the types that use it, so this function can run
// before the rest of the UI types are known.
void RegisterControls(ComponentRegistry& registry) {
    registry.Register<EventSystem>("EventSystem")
        .Field(Member("pixelDragThreshold", &EventSystem::pixelDragThreshold))
        .Field(Member("sendNavigationEvents", &EventSystem::sendNavigationEvents))
        .Ref("firstSelectedGameObject", &EventSystem::firstSelectedGameObject);
    // It has no fields; the entry exists to provide the base name that InputModule refers to.
    // BaseRaycaster below does the same for GraphicRaycaster.
    registry.Register<BaseInputModule>("BaseInputModule");
    registry.Register<InputModule>("InputModule")
        .Base("BaseInputModule")
        .Field(Member("multiClickTime", &InputModule::multiClickTime))
        .Field(Member("submitKey", &InputModule::submitKey))
        .Field(Member("cancelKey", &InputModule::cancelKey));
    registry.Register<BaseRaycaster>("BaseRaycaster");
    registry.Register<GraphicRaycaster>("GraphicRaycaster")
        .Base("BaseRaycaster")
        .Field(Member("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics));

    // What the controls share is registered once here. The interactable flag goes through its
    // setter, transition is stored directly, and Select is made available by name with Method, as
    // are the few other functions further down.
    registry.Register<Selectable>("Selectable")
        .Field(Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable))
        .Field(Member("transition", &Selectable::transition))
        .Field(ColorsField())
        .Ref("targetGraphic", &Selectable::targetGraphic)
        .Method("Select", &Selectable::Select);
    registry.Register<Button>("Button")
        .Base("Selectable")
        .Field(StoredListenersField("onClick", &Button::onClick));
    // isOn is read with the without-notify setter, so restoring a toggle does not fire
    // onValueChanged: a toggle that is off and reads true turns on in silence, where SetIsOn would
    // have called its listeners. The group needs SetGroup, not a plain Ref, because joining one
    // also means leaving the old one.
    registry.Register<Toggle>("Toggle")
        .Base("Selectable")
        .Field(Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify))
        .Ref("graphic", &Toggle::graphic)
        .Field(RefProperty("group", &Toggle::Group, &Toggle::SetGroup))
        .Field(StoredListenersField("onValueChanged", &Toggle::onValueChanged));
    // The group's toggles are not a field. Membership is stored on each toggle's side under
    // "group", so there is one place to edit it. Setting allowSwitchOff only stores the flag; the
    // check that one toggle is on belongs to EnsureValidState, which runs on start and on enable.
    registry.Register<ToggleGroup>("ToggleGroup")
        .Field(Property("allowSwitchOff", &ToggleGroup::AllowSwitchOff, &ToggleGroup::SetAllowSwitchOff));
    // The value is set without notification, as with a toggle, while the limits, the direction and
    // wholeNumbers use their ordinary setters. The two rects are references to other objects in
    // the scene and not values.
    registry.Register<Slider>("Slider")
        .Base("Selectable")
        .Ref("fillRect", &Slider::fillRect)
        .Ref("handleRect", &Slider::handleRect)
        .Field(Property("direction", &Slider::GetDirection, &Slider::SetDirection))
        .Field(Property("minValue", &Slider::MinValue, &Slider::SetMinValue))
        .Field(Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue))
        .Field(Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers))
        .Field(Property("value", &Slider::Value, &Slider::SetValueWithoutNotify))
        .Field(StoredListenersField("onValueChanged", &Slider::onValueChanged));
    // It shares the direction, value and handleRect keys with the slider but is registered on its
    // own from Selectable, so a change to one of the two does not carry over to the other.
    registry.Register<Scrollbar>("Scrollbar")
        .Base("Selectable")
        .Ref("handleRect", &Scrollbar::handleRect)
        .Field(Property("direction", &Scrollbar::GetDirection, &Scrollbar::SetDirection))
        .Field(Property("value", &Scrollbar::Value, &Scrollbar::SetValueWithoutNotify))
        .Field(Property("size", &Scrollbar::Size, &Scrollbar::SetSize))
        .Field(Property("numberOfSteps", &Scrollbar::NumberOfSteps, &Scrollbar::SetNumberOfSteps))
        .Field(StoredListenersField("onValueChanged", &Scrollbar::onValueChanged));
    // No base is named, so a scroll view has none of the Selectable fields. The two scrollbars use
    // RefProperty, which goes through a getter and a setter, while content and viewport are plain
    // handles that Ref can fill directly.
    registry.Register<ScrollRect>("ScrollRect")
        .Ref("content", &ScrollRect::content)
        .Ref("viewport", &ScrollRect::viewport)
        .Field(Member("horizontal", &ScrollRect::horizontal))
        .Field(Member("vertical", &ScrollRect::vertical))
        .Field(Member("movementType", &ScrollRect::movementType))
        .Field(Member("elasticity", &ScrollRect::elasticity))
        .Field(Member("inertia", &ScrollRect::inertia))
        .Field(Member("decelerationRate", &ScrollRect::decelerationRate))
        .Field(Member("scrollSensitivity", &ScrollRect::scrollSensitivity))
        .Field(RefProperty("horizontalScrollbar", &ScrollRect::HorizontalScrollbar,
                           &ScrollRect::SetHorizontalScrollbar))
        .Field(RefProperty("verticalScrollbar", &ScrollRect::VerticalScrollbar,
                           &ScrollRect::SetVerticalScrollbar))
        .Field(Member("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility))
        .Field(Member("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility))
        .Field(StoredListenersField("onValueChanged", &ScrollRect::onValueChanged));
    // The text uses the without-notify setter, so reading a saved text does not run the
    // onValueChanged listeners that are stored beside it. The keys contentType and lineType are
    // served by getters with a Get prefix, so key and accessor names differ.
    registry.Register<InputField>("InputField")
        .Base("Selectable")
        .Ref("textComponent", &InputField::textComponent)
        .Ref("placeholder", &InputField::placeholder)
        .Field(Property("contentType", &InputField::GetContentType, &InputField::SetContentType))
        .Field(Property("lineType", &InputField::GetLineType, &InputField::SetLineType))
        .Field(Property("characterLimit", &InputField::CharacterLimit, &InputField::SetCharacterLimit))
        .Field(Property("readOnly", &InputField::ReadOnly, &InputField::SetReadOnly))
        .Field(Member("caretBlinkRate", &InputField::caretBlinkRate))
        .Field(Member("caretWidth", &InputField::caretWidth))
        .Field(Member("caretColor", &InputField::caretColor))
        .Field(Member("selectionColor", &InputField::selectionColor))
        .Field(Property("text", &InputField::GetText, &InputField::SetTextWithoutNotify))
        .Field(StoredListenersField("onValueChanged", &InputField::onValueChanged))
        .Field(StoredListenersField("onEndEdit", &InputField::onEndEdit))
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
    // The key is "template", but the member is templateRect, since template is a reserved word in
    // C++. The options are listed ahead of value, which selects among them; keep a new field that
    // value depends on ahead of it as well.
    registry.Register<Dropdown>("Dropdown")
        .Base("Selectable")
        .Ref("template", &Dropdown::templateRect)
        .Ref("captionText", &Dropdown::captionText)
        .Ref("captionImage", &Dropdown::captionImage)
        .Ref("itemText", &Dropdown::itemText)
        .Ref("itemImage", &Dropdown::itemImage)
        .Field(OptionsField())
        .Field(Property("value", &Dropdown::Value, &Dropdown::SetValueWithoutNotify))
        .Field(StoredListenersField("onValueChanged", &Dropdown::onValueChanged))
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);
}

}  // namespace

// The single entry point for the whole UI layer; the helpers above are in an unnamed namespace and
// cannot be called from other files. A new control goes into RegisterControls, other UI types go
// below, each after the base it names.
void RegisterUiComponents(ComponentRegistry& registry) {
    RegisterControls(registry);
    // Transform is the one base name used in this function that it does not register itself.
    registry.Register<RectTransform>("RectTransform")
        .Base("Transform")
        .Field(Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin))
        .Field(Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax))
        .Field(Property("anchoredPosition", &RectTransform::AnchoredPosition,
                        &RectTransform::SetAnchoredPosition))
        .Field(Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta))
        .Field(Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot));

    // Here renderMode, planeDistance, sortingOrder and the other Member fields are written
    // straight into the canvas, while overrideSorting, sortingLayerName, scaleFactor and
    // referencePixelsPerUnit pass through setters.
    registry.Register<Canvas>("Canvas")
        .Field(Member("renderMode", &Canvas::renderMode))
        .Ref("worldCamera", &Canvas::worldCamera)
        .Field(Member("planeDistance", &Canvas::planeDistance))
        .Field(Member("pixelPerfect", &Canvas::pixelPerfect))
        .Field(Property("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting))
        .Field(Member("sortingOrder", &Canvas::sortingOrder))
        .Field(Member("sortingLayerID", &Canvas::sortingLayerID))
        .Field(Property("sortingLayerName", &Canvas::SortingLayerName, &Canvas::SetSortingLayerName))
        .Field(Member("additionalShaderChannels", &Canvas::additionalShaderChannels))
        .Field(Property("scaleFactor", &Canvas::ScaleFactor, &Canvas::SetScaleFactor))
        .Field(Property("referencePixelsPerUnit", &Canvas::ReferencePixelsPerUnit,
                        &Canvas::SetReferencePixelsPerUnit));
    // All the scaler's settings are plain members, so a read changes them without running any code
    // of the scaler. Its scaleFactor is a separate value from the canvas field with the same key.
    registry.Register<CanvasScaler>("CanvasScaler")
        .Field(Member("uiScaleMode", &CanvasScaler::uiScaleMode))
        .Field(Member("scaleFactor", &CanvasScaler::scaleFactor))
        .Field(Member("referenceResolution", &CanvasScaler::referenceResolution))
        .Field(Member("screenMatchMode", &CanvasScaler::screenMatchMode))
        .Field(Member("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight))
        .Field(Member("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit))
        .Field(Member("physicalUnit", &CanvasScaler::physicalUnit))
        .Field(Member("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI))
        .Field(Member("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI))
        .Field(Member("dynamicPixelsPerUnit", &CanvasScaler::dynamicPixelsPerUnit));
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field(Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha))
        .Field(Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable))
        .Field(Property("blocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts))
        .Field(Property("ignoreParentGroups", &CanvasGroup::IgnoreParentGroups,
                        &CanvasGroup::SetIgnoreParentGroups));

    // Colour, material and the raycast settings are registered here once for images, raw images
    // and texts, which reach Graphic through MaskableGraphic.
    registry.Register<Graphic>("Graphic")
        .Field(Property("color", &Graphic::GetColor, &Graphic::SetColor))
        .Field(Member("raycastTarget", &Graphic::raycastTarget))
        .Field(ComponentField{"raycastPadding",
                              [](Component& c, const nlohmann::json& j) {
                                  // The padding takes a detour through Vector4 in both directions,
                                  // so its JSON form is that of a Vector4 whatever type the member
                                  // has. The member only needs to convert to and from Vector4.
                                  Vector4 v;
                                  fields::Read(j, v);
                                  static_cast<Graphic&>(c).raycastPadding = v;
                              },
                              [](const Component& c) {
                                  return fields::Write(
                                      Vector4(static_cast<const Graphic&>(c).raycastPadding));
                              },
                              {},
                              {}})
        .Field(GraphicMaterialField());
    registry.Register<MaskableGraphic>("MaskableGraphic")
        .Base("Graphic")
        .Field(Property("maskable", &MaskableGraphic::Maskable, &MaskableGraphic::SetMaskable));
    // The sprite is an asset, so it is read and written as a reference by AssetProperty and not as
    // a value. The type and fillMethod keys use getters with a Get prefix.
    registry.Register<Image>("Image")
        .Base("MaskableGraphic")
        .Field(Property("type", &Image::GetType, &Image::SetType))
        .Field(Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect))
        .Field(Property("fillCenter", &Image::FillCenter, &Image::SetFillCenter))
        .Field(Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod))
        .Field(Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount))
        .Field(Property("fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise))
        .Field(Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin))
        .Field(Property("pixelsPerUnitMultiplier", &Image::PixelsPerUnitMultiplier,
                        &Image::SetPixelsPerUnitMultiplier))
        .Field(fields::AssetProperty("sprite", &Image::GetSprite, &Image::SetSprite));
    registry.Register<RawImage>("RawImage")
        .Base("MaskableGraphic")
        .Field(Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect))
        .Field(fields::AssetProperty("texture", &RawImage::GetTexture, &RawImage::SetTexture));
    // The richText key maps to SupportRichText, the one place here where key and accessor use
    // different words. The font comes from FontField because it is stored by name.
    registry.Register<Text>("Text")
        .Base("MaskableGraphic")
        .Field(Property("text", &Text::GetText, &Text::SetText))
        .Field(FontField())
        .Field(Property("fontSize", &Text::FontSize, &Text::SetFontSize))
        .Field(Property("fontStyle", &Text::GetFontStyle, &Text::SetFontStyle))
        .Field(Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing))
        .Field(Property("richText", &Text::SupportRichText, &Text::SetSupportRichText))
        .Field(Property("alignment", &Text::Alignment, &Text::SetAlignment))
        .Field(Property("alignByGeometry", &Text::AlignByGeometry, &Text::SetAlignByGeometry))
        .Field(Property("horizontalOverflow", &Text::HorizontalOverflow, &Text::SetHorizontalOverflow))
        .Field(Property("verticalOverflow", &Text::VerticalOverflow, &Text::SetVerticalOverflow))
        .Field(Property("resizeTextForBestFit", &Text::ResizeTextForBestFit, &Text::SetResizeTextForBestFit))
        .Field(Property("resizeTextMinSize", &Text::ResizeTextMinSize, &Text::SetResizeTextMinSize))
        .Field(Property("resizeTextMaxSize", &Text::ResizeTextMaxSize, &Text::SetResizeTextMaxSize));
    registry.Register<Shadow>("Shadow")
        .Field(Property("effectColor", &Shadow::EffectColor, &Shadow::SetEffectColor))
        .Field(Property("effectDistance", &Shadow::EffectDistance, &Shadow::SetEffectDistance))
        .Field(Property("useGraphicAlpha", &Shadow::UseGraphicAlpha, &Shadow::SetUseGraphicAlpha));
    // Registered without fields of its own: an outline is configured with the colour, distance and
    // alpha settings of Shadow.
    registry.Register<Outline>("Outline").Base("Shadow");
    // This shares only its key with the padding of a layout group. It is a member of the mask
    // itself, and PaddingField would cast the mask to the wrong type.
    registry.Register<RectMask>("RectMask").Field(Member("padding", &RectMask::padding));

    // Every field goes through a setter, so a value from JSON takes the same path as one set by
    // code.
    registry.Register<LayoutElement>("LayoutElement")
        .Field(Property("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout))
        .Field(Property("minWidth", &LayoutElement::MinWidth, &LayoutElement::SetMinWidth))
        .Field(Property("minHeight", &LayoutElement::MinHeight, &LayoutElement::SetMinHeight))
        .Field(Property("preferredWidth", &LayoutElement::PreferredWidth, &LayoutElement::SetPreferredWidth))
        .Field(
            Property("preferredHeight", &LayoutElement::PreferredHeight, &LayoutElement::SetPreferredHeight))
        .Field(Property("flexibleWidth", &LayoutElement::FlexibleWidth, &LayoutElement::SetFlexibleWidth))
        .Field(Property("flexibleHeight", &LayoutElement::FlexibleHeight, &LayoutElement::SetFlexibleHeight))
        .Field(Property("layoutPriority", &LayoutElement::LayoutPriority, &LayoutElement::SetLayoutPriority));
    registry.Register<SizeFitter>("SizeFitter")
        .Field(Property("horizontalFit", &SizeFitter::HorizontalFit, &SizeFitter::SetHorizontalFit))
        .Field(Property("verticalFit", &SizeFitter::VerticalFit, &SizeFitter::SetVerticalFit));
    registry.Register<LayoutGroup>("LayoutGroup")
        .Field(PaddingField())
        .Field(Property("childAlignment", &LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment));
    registry.Register<GridLayout>("GridLayout")
        .Base("LayoutGroup")
        .Field(Property("startCorner", &GridLayout::StartCorner, &GridLayout::SetStartCorner))
        .Field(Property("startAxis", &GridLayout::StartAxis, &GridLayout::SetStartAxis))
        .Field(Property("cellSize", &GridLayout::CellSize, &GridLayout::SetCellSize))
        .Field(Property("spacing", &GridLayout::Spacing, &GridLayout::SetSpacing))
        .Field(Property("constraint", &GridLayout::GetConstraint, &GridLayout::SetConstraint))
        .Field(Property("constraintCount", &GridLayout::ConstraintCount, &GridLayout::SetConstraintCount));
    // The settings of both directions live here, so a new one becomes a single entry. Padding and
    // childAlignment are left out because they come from LayoutGroup.
    registry.Register<LinearLayout>("LinearLayout")
        .Base("LayoutGroup")
        .Field(Property("spacing", &LinearLayout::Spacing, &LinearLayout::SetSpacing))
        .Field(Property("childForceExpandWidth", &LinearLayout::ChildForceExpandWidth,
                        &LinearLayout::SetChildForceExpandWidth))
        .Field(Property("childForceExpandHeight", &LinearLayout::ChildForceExpandHeight,
                        &LinearLayout::SetChildForceExpandHeight))
        .Field(Property("childControlWidth", &LinearLayout::ChildControlWidth,
                        &LinearLayout::SetChildControlWidth))
        .Field(Property("childControlHeight", &LinearLayout::ChildControlHeight,
                        &LinearLayout::SetChildControlHeight))
        .Field(Property("reverseArrangement", &LinearLayout::ReverseArrangement,
                        &LinearLayout::SetReverseArrangement));
    // The direction is expressed by the type alone, so neither entry has a field for it.
    registry.Register<HorizontalLayout>("HorizontalLayout").Base("LinearLayout");
    registry.Register<VerticalLayout>("VerticalLayout").Base("LinearLayout");
}

}  // namespace engine
