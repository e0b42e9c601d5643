/*
 * Fills a ComponentRegistry with the UI components, so that each has a type name and fields that
 * are read from and written to JSON under fixed keys. A chain gives the type, a base where one is
 * named, and then the fields. A field is a data member (Member), a getter and setter pair
 * (Property) or a reference to another component (Ref), while FontField and PaddingField build by
 * hand the two fields whose JSON form needs its own code. The keys are separate from the C++
 * names, so a member can be renamed freely, but changing a key cuts off data written under the old
 * one.
 */
#include "engine/ui/UiComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/ComponentFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using fields::Member;
using fields::Property;

// A text's font is named; a name the process has not seen makes a font of that name.
ComponentField FontField() {
    // Both functions cast to Text without a check, so this field belongs only on the registration
    // of Text or of a type derived from it; with another component the cast is undefined
    // behaviour.
    return {"font",
            [](Component& c, const nlohmann::json& j) {
                // The name goes into a local first, so if Read throws on a bad value, SetFont is
                // not reached and the text keeps the font it had.
                std::string name;
                fields::Read(j, name);
                static_cast<Text&>(c).SetFont(Font::Named(name));
            },
            [](const Component& c) {
                const auto& f = static_cast<const Text&>(c).GetFont();
                // A text without a font writes null, which keeps it apart from a font with an
                // empty name. Both arms are spelled as json so that the conditional has one type.
                return f ? nlohmann::json(f->GetName()) : nlohmann::json(nullptr);
            },
            {},
            {}};
}

// Margins as {"left", "right", "top", "bottom"} (missing ones 0).
ComponentField PaddingField() {
    return {
        "padding",
        [](Component& c, const nlohmann::json& j) {
            // A bare number or an array is refused, not taken as one margin for all sides. The
            // throw comes before the group is touched.
            if (!j.is_object()) throw std::invalid_argument("an object of margins was expected");
            // The offset starts fresh and not from the group's present padding, so a read replaces
            // the whole of it: a group with 8 on every side that reads {"left": 4} ends with left
            // 4 and the other three 0.
            RectOffset p;
            // The first entry spells out std::pair so that the list's element type can be deduced;
            // the others convert to it. The pointers lead into p, so one loop fills all four
            // margins. The contains test is needed because operator[] on a const json must not be
            // given a missing key.
            for (auto [key, at] :
                 {std::pair{"left", &p.left}, {"right", &p.right}, {"top", &p.top}, {"bottom", &p.bottom}})
                if (j.contains(key)) fields::Read(j[key], *at);
            // The setter runs once, with the finished offset, and not at all when reading one of
            // the margins throws.
            static_cast<LayoutGroup&>(c).SetPadding(p);
        },
        [](const Component& c) {
            const RectOffset& p = static_cast<const LayoutGroup&>(c).Padding();
            // All four margins are written, zeros included, so the result reads back to the same
            // padding without leaning on the default for missing keys.
            return nlohmann::json{{"left", p.left}, {"right", p.right}, {"top", p.top}, {"bottom", p.bottom}};
        },
        {},
        {}};
}

}  // namespace

// Bases registered in this function come before the types that name them, for example Graphic,
// then MaskableGraphic, then Image. Keep that order when adding a type.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform")
        .Base("Transform")
        .Field(Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin))
        .Field(Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax))
        .Field(Property("anchoredPosition", &RectTransform::AnchoredPosition,
                        &RectTransform::SetAnchoredPosition))
        .Field(Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta))
        .Field(Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot));

    // The settings with a setter go through it on a read, while the others are stored straight
    // into the member with no further code run. Changing a Member to a Property is therefore
    // needed as soon as a change of the value must trigger work.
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
    // The keys scaleFactor and referencePixelsPerUnit exist on Canvas too, but these are the
    // scaler's own plain members; reading them here does not call the canvas setters.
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

    registry.Register<Graphic>("Graphic")
        .Field(Property("color", &Graphic::GetColor, &Graphic::SetColor))
        .Field(Member("raycastTarget", &Graphic::raycastTarget))
        .Field(Member("raycastPadding", &Graphic::raycastPadding));
    // Only maskable is listed, since colour and the raycast settings belong to Graphic, the named
    // base. A field needed by images and texts alike goes here or on Graphic, not on each of them.
    registry.Register<MaskableGraphic>("MaskableGraphic")
        .Base("Graphic")
        .Field(Property("maskable", &MaskableGraphic::Maskable, &MaskableGraphic::SetMaskable));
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
                        &Image::SetPixelsPerUnitMultiplier));
    registry.Register<RawImage>("RawImage")
        .Base("MaskableGraphic")
        .Field(Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect));
    // Most keys follow the accessor names, but richText is served by SupportRichText and
    // SetSupportRichText. The font is the one field here that does not use Property, because its
    // JSON value is a name and not the font itself.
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
    // An outline adds no field of its own; the entry gives it a type name and ties it to Shadow.
    registry.Register<Outline>("Outline").Base("Shadow");
    // This padding is a plain member read by Member. PaddingField cannot stand in for it, because
    // it casts the component to LayoutGroup.
    registry.Register<RectMask>("RectMask").Field(Member("padding", &RectMask::padding));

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
    // Padding and child alignment are registered once here for the grid and the linear layouts,
    // which name this type as their base directly or through LinearLayout.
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
    // The two directions differ in type only: both take their settings from LinearLayout and add
    // none.
    registry.Register<HorizontalLayout>("HorizontalLayout").Base("LinearLayout");
    registry.Register<VerticalLayout>("VerticalLayout").Base("LinearLayout");
}

}  // namespace engine
