#pragma once

namespace engine {

class ComponentRegistry;

// Registers the UI layer's components by name with their template settings (see
// docs/template-format.md): "RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "Graphic",
// "MaskableGraphic", "Image", "RawImage", "Text", "Shadow", "Outline", "RectMask", "LayoutElement",
// "SizeFitter", "LayoutGroup", "GridLayout", "LinearLayout", "HorizontalLayout", "VerticalLayout".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
