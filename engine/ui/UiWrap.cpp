/*
 * Binds the UI classes to scripts through a Registrar. Each wrap function opens a class with
 * BeginClass, giving the script name and usually a base class, adds its functions and variables,
 * and closes it with EndClass. Members whose C++ form does not suit a direct binding go through
 * the small adapter functions at the top, which unpack held references, fix argument counts or
 * build event objects. A variable takes a getter and a setter, and nullptr in either place leaves
 * that direction out. The wraps share no state beyond the registrar passed to them.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScriptEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayerWraps.h"
#include "engine/world/SceneObject.h"

namespace engine::lua {

// ZarvoEngine.EventSystems.UIBehaviour, ZarvoEngine.EventSystem, ZarvoEngine.PointerEventData and
// the classes of ZarvoEngine.UI: their settings, values, events and the calls scripts make.
namespace {
// The leading + turns a lambda without captures into a plain function pointer, a constant that
// Function, Getter and Setter can take as a template argument. An adapter here therefore cannot
// capture anything. This one has no parameter at all, since the current event system does not
// depend on an instance.
constexpr auto kCurrent = +[]() { return EventSystem::Current(); };
// The lambda's own signature is what gets bound: one object and no result.
constexpr auto kSelect = +[](EventSystem& es, SceneObject* o) { es.SetSelectedGameObject(o); };
// One adapter per argument count, since a pointer to the method alone would not carry a call
// without arguments. Overloads joins both under one script name.
constexpr auto kOver0 = +[](EventSystem& es) { return es.IsPointerOverGameObject(); };
constexpr auto kOver1 = +[](EventSystem& es, int id) { return es.IsPointerOverGameObject(id); };
// Script code has no C++ constructor to call, so this makes the object and hands it out as a
// shared pointer, which keeps it alive while a holder remains.
constexpr auto kNewPointer = +[](EventSystem* es) { return std::make_shared<PointerEventData>(es); };
// Reads the object out of its holder on every call, so scripts receive the object itself and see
// later changes on the next read. The next two do the same for their fields.
constexpr auto kPress = +[](PointerEventData* d) { return d->pointerPress.Get(); };
constexpr auto kDrag = +[](PointerEventData* d) { return d->pointerDrag.Get(); };
constexpr auto kEnter = +[](PointerEventData* d) { return d->pointerEnter.Get(); };

// The cast makes the static type Component, so the binding sees that type and not Canvas. A null
// canvas stays null through the cast.
constexpr auto kGraphicCanvas = +[](Graphic* g) { return static_cast<Component*>(g->GetCanvas()); };
constexpr auto kTargetGraphic = +[](Selectable* s) { return s->targetGraphic.Get(); };
// Goes through Reset because the field is a holder and not a plain pointer, the counterpart of the
// Get above.
constexpr auto kSetTargetGraphic = +[](Selectable* s, Graphic* g) { s->targetGraphic.Reset(g); };
// Each read of onClick builds a new event object from the button and its event, so two reads yield
// two separate objects. Do not rely on object identity between reads.
constexpr auto kOnClick = +[](Button* b) { return std::make_shared<ButtonClickedEvent>(*b, b->onClick); };
constexpr auto kToggleChanged =
    +[](Toggle* t) { return std::make_shared<ToggleEvent>(*t, t->onValueChanged); };
constexpr auto kSliderChanged =
    +[](Slider* s) { return std::make_shared<SliderEvent>(*s, s->onValueChanged); };
// Uses the ScriptEvent<float> template directly, where the slider has a named event class of its
// own. The component is passed along with its event, as in the adapters above.
constexpr auto kBarChanged =
    +[](Scrollbar* s) { return std::make_shared<ScriptEvent<float>>(*s, s->onValueChanged); };
// Calls the method without arguments, so its C++ default applies; a bound member pointer would
// lose that default.
constexpr auto kAllOff0 = +[](ToggleGroup& g) { g.SetAllTogglesOff(); };
// Handed out as a Transform, the same type the setter below accepts, so a value read from content
// can be assigned back.
constexpr auto kContent = +[](ScrollRect* s) { return static_cast<Transform*>(s->content.Get()); };
// The cast is checked at run time: a Transform that is not a RectTransform becomes null, as does a
// null argument, and the content is then reset to null without an error.
constexpr auto kSetContent =
    +[](ScrollRect* s, Transform* t) { s->content.Reset(dynamic_cast<RectTransform*>(t)); };
constexpr auto kSetValidate = +[](InputField* f, std::function<int(std::string, int, int)> fn) {
    // An empty function must clear the callback. Wrapping it would give a callback that looks set
    // but throws std::bad_function_call when invoked.
    if (!fn) {
        f->onValidateInput = nullptr;
        return;
    }
    // The character crosses as a number in both directions: 'a' reaches the script function as 97,
    // and a returned 65 comes back as 'A'. The function is captured by value, so the callback
    // keeps its own copy after this setter returns.
    f->onValidateInput = [fn](const std::string& text, int at, char32_t c) {
        return static_cast<char32_t>(fn(text, at, static_cast<int>(c)));
    };
};
// Fixes the argument type to a list of strings, which is the form scripts can pass.
constexpr auto kAddOptions = +[](Dropdown& d, std::vector<std::string> texts) { d.AddOptions(texts); };
}  // namespace

// The classes below that name UiBehaviour as their base do not register IsActive again, so it has
// to stay here.
void UiBehaviourWrap(Registrar& r) {
    r.BeginClass<UiBehaviour, Component>("UIBehaviour");
    r.Function("IsActive", Function<&UiBehaviour::IsActive>);
    r.EndClass();
}

void EventSystemWrap(Registrar& r) {
    r.BeginClass<EventSystem, UiBehaviour>("EventSystem");
    r.Function("SetSelectedGameObject", Function<kSelect>);
    r.Function("IsPointerOverGameObject", Overloads<kOver0, kOver1>);
    // Read-only: a script can look up the current event system but cannot assign another one.
    r.Variable("current", Getter<kCurrent>, nullptr);
    r.Variable("currentSelectedGameObject", Getter<&EventSystem::CurrentSelectedGameObject>, nullptr);
    // Getter and Setter accept a data member as well as a method. With a data member, a script's
    // write is a plain store and no engine code reacts to it, which matters when a field is later
    // replaced by a setter.
    r.Variable("pixelDragThreshold", Getter<&EventSystem::pixelDragThreshold>,
               Setter<&EventSystem::pixelDragThreshold>);
    r.EndClass();
}

// No base class is given, unlike the component classes around it; scripts make instances through
// New.
void PointerEventDataWrap(Registrar& r) {
    r.BeginClass<PointerEventData>("PointerEventData");
    r.Function("New", Function<kNewPointer>);
    r.Function("Use", Function<&PointerEventData::Use>);
    r.Function("IsPointerMoving", Function<&PointerEventData::IsPointerMoving>);
    r.Variable("used", Getter<&PointerEventData::Used>, nullptr);
    // From here to useDragThreshold the variables are plain fields, open to writing, so a script
    // can fill in an event it made itself.
    r.Variable("pointerId", Getter<&PointerEventData::pointerId>, Setter<&PointerEventData::pointerId>);
    r.Variable("position", Getter<&PointerEventData::position>, Setter<&PointerEventData::position>);
    r.Variable("delta", Getter<&PointerEventData::delta>, Setter<&PointerEventData::delta>);
    r.Variable("pressPosition", Getter<&PointerEventData::pressPosition>,
               Setter<&PointerEventData::pressPosition>);
    r.Variable("scrollDelta", Getter<&PointerEventData::scrollDelta>, Setter<&PointerEventData::scrollDelta>);
    r.Variable("clickCount", Getter<&PointerEventData::clickCount>, Setter<&PointerEventData::clickCount>);
    r.Variable("clickTime", Getter<&PointerEventData::clickTime>, Setter<&PointerEventData::clickTime>);
    r.Variable("dragging", Getter<&PointerEventData::dragging>, Setter<&PointerEventData::dragging>);
    r.Variable("eligibleForClick", Getter<&PointerEventData::eligibleForClick>,
               Setter<&PointerEventData::eligibleForClick>);
    r.Variable("useDragThreshold", Getter<&PointerEventData::useDragThreshold>,
               Setter<&PointerEventData::useDragThreshold>);
    // The three objects are read through adapters and have no setter, so scripts can see what the
    // pointer holds but cannot redirect it. The two cameras after them are method results and are
    // read-only as well.
    r.Variable("pointerPress", Getter<kPress>, nullptr);
    r.Variable("pointerDrag", Getter<kDrag>, nullptr);
    r.Variable("pointerEnter", Getter<kEnter>, nullptr);
    r.Variable("pressEventCamera", Getter<&PointerEventData::PressEventCamera>, nullptr);
    r.Variable("enterEventCamera", Getter<&PointerEventData::EnterEventCamera>, nullptr);
    r.EndClass();
}

// The script names differ from the engine's here: SetAllDirty calls MarkAllDirty and
// SetVerticesDirty calls MarkVerticesDirty. The string is what scripts depend on, so the C++
// method can be renamed without touching them.
void GraphicWrap(Registrar& r) {
    r.BeginClass<Graphic, UiBehaviour>("Graphic");
    r.Function("SetAllDirty", Function<&Graphic::MarkAllDirty>);
    r.Function("SetVerticesDirty", Function<&Graphic::MarkVerticesDirty>);
    // Colour goes through SetColor, while raycastTarget on the next line is a bare field.
    r.Variable("color", Getter<&Graphic::GetColor>, Setter<&Graphic::SetColor>);
    r.Variable("raycastTarget", Getter<&Graphic::raycastTarget>, Setter<&Graphic::raycastTarget>);
    r.Variable("depth", Getter<&Graphic::Depth>, nullptr);
    r.Variable("canvas", Getter<kGraphicCanvas>, nullptr);
    r.EndClass();
}

// Sits between Graphic and the Image, RawImage and Text classes, which name it as their base and
// so do not list maskable themselves.
void MaskableGraphicWrap(Registrar& r) {
    r.BeginClass<MaskableGraphic, Graphic>("MaskableGraphic");
    r.Variable("maskable", Getter<&MaskableGraphic::Maskable>, Setter<&MaskableGraphic::SetMaskable>);
    r.EndClass();
}

void ImageWrap(Registrar& r) {
    r.BeginClass<Image, MaskableGraphic>("Image");
    r.Function("SetNativeSize", Function<&Image::SetNativeSize>);
    r.Variable("fillAmount", Getter<&Image::FillAmount>, Setter<&Image::SetFillAmount>);
    r.Variable("preserveAspect", Getter<&Image::PreserveAspect>, Setter<&Image::SetPreserveAspect>);
    r.Variable("fillClockwise", Getter<&Image::FillClockwise>, Setter<&Image::SetFillClockwise>);
    r.Variable("fillOrigin", Getter<&Image::FillOrigin>, Setter<&Image::SetFillOrigin>);
    // The preferred sizes come from methods without a setter counterpart here. LayoutElement
    // registers variables of the same names that can be written.
    r.Variable("preferredWidth", Getter<&Image::PreferredWidth>, nullptr);
    r.Variable("preferredHeight", Getter<&Image::PreferredHeight>, nullptr);
    r.EndClass();
}

void RawImageWrap(Registrar& r) {
    r.BeginClass<RawImage, MaskableGraphic>("RawImage");
    r.Function("SetNativeSize", Function<&RawImage::SetNativeSize>);
    r.Variable("uvRect", Getter<&RawImage::UvRect>, Setter<&RawImage::SetUvRect>);
    r.EndClass();
}

// Every writable setting goes through a setter method, so the text object gets to handle each
// change; keep that form when adding a setting.
void TextWrap(Registrar& r) {
    r.BeginClass<Text, MaskableGraphic>("Text");
    r.Variable("text", Getter<&Text::GetText>, Setter<&Text::SetText>);
    r.Variable("fontSize", Getter<&Text::FontSize>, Setter<&Text::SetFontSize>);
    r.Variable("lineSpacing", Getter<&Text::LineSpacing>, Setter<&Text::SetLineSpacing>);
    r.Variable("supportRichText", Getter<&Text::SupportRichText>, Setter<&Text::SetSupportRichText>);
    r.Variable("resizeTextForBestFit", Getter<&Text::ResizeTextForBestFit>,
               Setter<&Text::SetResizeTextForBestFit>);
    r.Variable("preferredWidth", Getter<&Text::PreferredWidth>, nullptr);
    r.Variable("preferredHeight", Getter<&Text::PreferredHeight>, nullptr);
    r.EndClass();
}

void SelectableWrap(Registrar& r) {
    r.BeginClass<Selectable, UiBehaviour>("Selectable");
    r.Function("Select", Function<&Selectable::Select>);
    // This query and the interactable variable below are bound to different members: the variable
    // reads and writes through Interactable and SetInteractable. Do not replace one with the
    // other.
    r.Function("IsInteractable", Function<&Selectable::IsInteractable>);
    r.Variable("interactable", Getter<&Selectable::Interactable>, Setter<&Selectable::SetInteractable>);
    r.Variable("targetGraphic", Getter<kTargetGraphic>, Setter<kSetTargetGraphic>);
    r.EndClass();
}

void ButtonWrap(Registrar& r) {
    r.BeginClass<Button, Selectable>("Button");
    // Without a setter, scripts work on the event object they read and cannot swap the button's
    // event for another.
    r.Variable("onClick", Getter<kOnClick>, nullptr);
    r.EndClass();
}

void ToggleWrap(Registrar& r) {
    r.BeginClass<Toggle, Selectable>("Toggle");
    // Bound beside the isOn setter as a separate method, so a script chooses between the two for
    // each change.
    r.Function("SetIsOnWithoutNotify", Function<&Toggle::SetIsOnWithoutNotify>);
    r.Variable("isOn", Getter<&Toggle::IsOn>, Setter<&Toggle::SetIsOn>);
    r.Variable("group", Getter<&Toggle::Group>, Setter<&Toggle::SetGroup>);
    r.Variable("onValueChanged", Getter<kToggleChanged>, nullptr);
    r.EndClass();
}

void ToggleGroupWrap(Registrar& r) {
    r.BeginClass<ToggleGroup, UiBehaviour>("ToggleGroup");
    r.Function("AnyTogglesOn", Function<&ToggleGroup::AnyTogglesOn>);
    // A call without arguments goes to the adapter, and the member itself covers the call with its
    // full argument list.
    r.Function("SetAllTogglesOff", Overloads<kAllOff0, &ToggleGroup::SetAllTogglesOff>);
    r.Variable("allowSwitchOff", Getter<&ToggleGroup::AllowSwitchOff>,
               Setter<&ToggleGroup::SetAllowSwitchOff>);
    r.EndClass();
}

void SliderWrap(Registrar& r) {
    r.BeginClass<Slider, Selectable>("Slider");
    r.Function("SetValueWithoutNotify", Function<&Slider::SetValueWithoutNotify>);
    r.Variable("value", Getter<&Slider::Value>, Setter<&Slider::SetValue>);
    // A second view of the slider's value with its own getter and setter, so scripts need not do
    // the range conversion.
    r.Variable("normalizedValue", Getter<&Slider::NormalizedValue>, Setter<&Slider::SetNormalizedValue>);
    r.Variable("minValue", Getter<&Slider::MinValue>, Setter<&Slider::SetMinValue>);
    r.Variable("maxValue", Getter<&Slider::MaxValue>, Setter<&Slider::SetMaxValue>);
    r.Variable("wholeNumbers", Getter<&Slider::WholeNumbers>, Setter<&Slider::SetWholeNumbers>);
    r.Variable("onValueChanged", Getter<kSliderChanged>, nullptr);
    r.EndClass();
}

// Has the same value and event pattern as the slider, but no range variables; size and
// numberOfSteps take their place.
void ScrollbarWrap(Registrar& r) {
    r.BeginClass<Scrollbar, Selectable>("Scrollbar");
    r.Function("SetValueWithoutNotify", Function<&Scrollbar::SetValueWithoutNotify>);
    r.Variable("value", Getter<&Scrollbar::Value>, Setter<&Scrollbar::SetValue>);
    r.Variable("size", Getter<&Scrollbar::Size>, Setter<&Scrollbar::SetSize>);
    r.Variable("numberOfSteps", Getter<&Scrollbar::NumberOfSteps>, Setter<&Scrollbar::SetNumberOfSteps>);
    r.Variable("onValueChanged", Getter<kBarChanged>, nullptr);
    r.EndClass();
}

void ScrollRectWrap(Registrar& r) {
    r.BeginClass<ScrollRect, UiBehaviour>("ScrollRect");
    r.Function("StopMovement", Function<&ScrollRect::StopMovement>);
    // Both directions pass through the adapters, since the field holds a RectTransform and scripts
    // deal in Transform.
    r.Variable("content", Getter<kContent>, Setter<kSetContent>);
    // The variables from here to scrollSensitivity are fields, so writing one only stores the
    // value.
    r.Variable("horizontal", Getter<&ScrollRect::horizontal>, Setter<&ScrollRect::horizontal>);
    r.Variable("vertical", Getter<&ScrollRect::vertical>, Setter<&ScrollRect::vertical>);
    r.Variable("inertia", Getter<&ScrollRect::inertia>, Setter<&ScrollRect::inertia>);
    r.Variable("elasticity", Getter<&ScrollRect::elasticity>, Setter<&ScrollRect::elasticity>);
    r.Variable("decelerationRate", Getter<&ScrollRect::decelerationRate>,
               Setter<&ScrollRect::decelerationRate>);
    r.Variable("scrollSensitivity", Getter<&ScrollRect::scrollSensitivity>,
               Setter<&ScrollRect::scrollSensitivity>);
    // From here on the pairs are methods, so a write to the velocity or a position runs the scroll
    // rect's own code.
    r.Variable("velocity", Getter<&ScrollRect::Velocity>, Setter<&ScrollRect::SetVelocity>);
    r.Variable("normalizedPosition", Getter<&ScrollRect::NormalizedPosition>,
               Setter<&ScrollRect::SetNormalizedPosition>);
    r.Variable("horizontalNormalizedPosition", Getter<&ScrollRect::HorizontalNormalizedPosition>,
               Setter<&ScrollRect::SetHorizontalNormalizedPosition>);
    r.Variable("verticalNormalizedPosition", Getter<&ScrollRect::VerticalNormalizedPosition>,
               Setter<&ScrollRect::SetVerticalNormalizedPosition>);
    r.EndClass();
}

void InputFieldWrap(Registrar& r) {
    r.BeginClass<InputField, Selectable>("InputField");
    r.Function("ActivateInputField", Function<&InputField::ActivateInputField>);
    r.Function("DeactivateInputField", Function<&InputField::DeactivateInputField>);
    r.Function("ForceLabelUpdate", Function<&InputField::ForceLabelUpdate>);
    r.Variable("text", Getter<&InputField::GetText>, Setter<&InputField::SetText>);
    r.Variable("characterLimit", Getter<&InputField::CharacterLimit>, Setter<&InputField::SetCharacterLimit>);
    r.Variable("readOnly", Getter<&InputField::ReadOnly>, Setter<&InputField::SetReadOnly>);
    r.Variable("isFocused", Getter<&InputField::IsFocused>, nullptr);
    r.Variable("caretPosition", Getter<&InputField::CaretPosition>, Setter<&InputField::SetCaretPosition>);
    // Write-only: the stored callback is the native wrapper built by kSetValidate, not the
    // script's function, so there is no getter to hand it back. Assigning an empty function
    // removes it.
    r.Variable("onValidateInput", nullptr, Setter<kSetValidate>);
    r.EndClass();
}

// The options have no variable of their own; scripts change them through AddOptions and
// ClearOptions.
void DropdownWrap(Registrar& r) {
    r.BeginClass<Dropdown, Selectable>("Dropdown");
    r.Function("AddOptions", Function<kAddOptions>);
    r.Function("ClearOptions", Function<&Dropdown::ClearOptions>);
    r.Function("RefreshShownValue", Function<&Dropdown::RefreshShownValue>);
    r.Function("Show", Function<&Dropdown::Show>);
    r.Function("Hide", Function<&Dropdown::Hide>);
    r.Function("SetValueWithoutNotify", Function<&Dropdown::SetValueWithoutNotify>);
    r.Variable("value", Getter<&Dropdown::Value>, Setter<&Dropdown::SetValue>);
    r.EndClass();
}

void GraphicRaycasterWrap(Registrar& r) {
    r.BeginClass<GraphicRaycaster, UiBehaviour>("GraphicRaycaster");
    r.Variable("ignoreReversedGraphics", Getter<&GraphicRaycaster::ignoreReversedGraphics>,
               Setter<&GraphicRaycaster::ignoreReversedGraphics>);
    r.EndClass();
}

// All three settings are bare fields, so a write has no effect of its own. The canvas pass calls
// Apply on every active scaler, which is the point where the scaler next gets to act.
void CanvasScalerWrap(Registrar& r) {
    r.BeginClass<CanvasScaler, UiBehaviour>("CanvasScaler");
    r.Variable("scaleFactor", Getter<&CanvasScaler::scaleFactor>, Setter<&CanvasScaler::scaleFactor>);
    r.Variable("referenceResolution", Getter<&CanvasScaler::referenceResolution>,
               Setter<&CanvasScaler::referenceResolution>);
    r.Variable("matchWidthOrHeight", Getter<&CanvasScaler::matchWidthOrHeight>,
               Setter<&CanvasScaler::matchWidthOrHeight>);
    r.EndClass();
}

// Unlike the scaler's settings, these go through setters, so the element can respond to a change
// at once.
void LayoutElementWrap(Registrar& r) {
    r.BeginClass<LayoutElement, UiBehaviour>("LayoutElement");
    r.Variable("ignoreLayout", Getter<&LayoutElement::IgnoreLayout>, Setter<&LayoutElement::SetIgnoreLayout>);
    r.Variable("preferredWidth", Getter<&LayoutElement::PreferredWidth>,
               Setter<&LayoutElement::SetPreferredWidth>);
    r.Variable("preferredHeight", Getter<&LayoutElement::PreferredHeight>,
               Setter<&LayoutElement::SetPreferredHeight>);
    r.EndClass();
}

// The script base is UiBehaviour, with no shared layout class between them, so spacing is
// registered separately here and in the horizontal and vertical layouts.
void GridLayoutWrap(Registrar& r) {
    r.BeginClass<GridLayout, UiBehaviour>("GridLayout");
    r.Variable("cellSize", Getter<&GridLayout::CellSize>, Setter<&GridLayout::SetCellSize>);
    r.Variable("spacing", Getter<&GridLayout::Spacing>, Setter<&GridLayout::SetSpacing>);
    r.Variable("constraintCount", Getter<&GridLayout::ConstraintCount>,
               Setter<&GridLayout::SetConstraintCount>);
    r.EndClass();
}

void HorizontalLayoutWrap(Registrar& r) {
    r.BeginClass<HorizontalLayout, UiBehaviour>("HorizontalLayout");
    r.Variable("spacing", Getter<&HorizontalLayout::Spacing>, Setter<&HorizontalLayout::SetSpacing>);
    r.EndClass();
}

// Mirrors the horizontal layout; a setting meant for both has to be added in both wraps.
void VerticalLayoutWrap(Registrar& r) {
    r.BeginClass<VerticalLayout, UiBehaviour>("VerticalLayout");
    r.Variable("spacing", Getter<&VerticalLayout::Spacing>, Setter<&VerticalLayout::SetSpacing>);
    r.EndClass();
}

// Each axis has its own pair of methods, so one can be changed without touching the other.
void SizeFitterWrap(Registrar& r) {
    r.BeginClass<SizeFitter, UiBehaviour>("SizeFitter");
    r.Variable("horizontalFit", Getter<&SizeFitter::HorizontalFit>, Setter<&SizeFitter::SetHorizontalFit>);
    r.Variable("verticalFit", Getter<&SizeFitter::VerticalFit>, Setter<&SizeFitter::SetVerticalFit>);
    r.EndClass();
}

void RectMaskWrap(Registrar& r) {
    r.BeginClass<RectMask, UiBehaviour>("RectMask");
    // A plain field: the write is only a store, and the canvas pass calls PerformClipping on every
    // active mask each time it runs.
    r.Variable("padding", Getter<&RectMask::padding>, Setter<&RectMask::padding>);
    r.EndClass();
}

}  // namespace engine::lua
