#pragma once

// The script registrations of this folder's classes; the composition layer names and places them.
namespace engine::lua {

class Registrar;
// Events (ZarvoEngine.Events) and the controls' nested event classes.
void EventBaseWrap(Registrar& r);
void EventWrap(Registrar& r);
void EventBoolWrap(Registrar& r);
void EventFloatWrap(Registrar& r);
void ButtonClickedEventWrap(Registrar& r);
void ToggleEventWrap(Registrar& r);
void SliderEventWrap(Registrar& r);
// The UI behaviour base (ZarvoEngine.EventSystems), the event system and pointer event data.
void UiBehaviourWrap(Registrar& r);
void EventSystemWrap(Registrar& r);
void PointerEventDataWrap(Registrar& r);
// The UI classes (ZarvoEngine.UI).
void GraphicWrap(Registrar& r);
void MaskableGraphicWrap(Registrar& r);
void ImageWrap(Registrar& r);
void RawImageWrap(Registrar& r);
void TextWrap(Registrar& r);
void SelectableWrap(Registrar& r);
void ButtonWrap(Registrar& r);
void ToggleWrap(Registrar& r);
void ToggleGroupWrap(Registrar& r);
void SliderWrap(Registrar& r);
void ScrollbarWrap(Registrar& r);
void ScrollRectWrap(Registrar& r);
void InputFieldWrap(Registrar& r);
void DropdownWrap(Registrar& r);
void GraphicRaycasterWrap(Registrar& r);
void CanvasScalerWrap(Registrar& r);
void LayoutElementWrap(Registrar& r);
void GridLayoutWrap(Registrar& r);
void HorizontalLayoutWrap(Registrar& r);
void VerticalLayoutWrap(Registrar& r);
void SizeFitterWrap(Registrar& r);
void RectMaskWrap(Registrar& r);

// The canvas, the rect transform and the text anchor (ZarvoEngine).
void CanvasWrap(Registrar& r);
void RenderModeWrap(Registrar& r);
void RectTransformWrap(Registrar& r);
void TextAnchorWrap(Registrar& r);

}  // namespace engine::lua
