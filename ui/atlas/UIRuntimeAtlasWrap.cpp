#include "engine/assets/AssetFields.h"
#include "engine/assets/Sprite.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/Image.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/atlas/UIRuntimeAtlas.h"
#include "ui/holders/UISpriteCollection.h"

using namespace engine::lua;

// UIRuntimeAtlas: its operations, its settings and the page.
namespace ui_runtime_atlas_wrap {
constexpr auto kGetFormat = +[](UIRuntimeAtlas* a) { return a->Format; };
constexpr auto kSetFormat = +[](UIRuntimeAtlas* a, engine::TextureFormat f) { a->Format = f; };
constexpr auto kGetDisplay = +[](UIRuntimeAtlas* a) { return a->DisplayAtlas.Get(); };
constexpr auto kSetDisplay = +[](UIRuntimeAtlas* a, engine::RawImage* image) {
    a->DisplayAtlas = engine::Handle<engine::RawImage>(image);
};
// The page size in whole pixels, as a vector (fractions are cut off).
constexpr auto kGetSize = +[](UIRuntimeAtlas* a) {
    return engine::Vector2(static_cast<float>(a->Size.x), static_cast<float>(a->Size.y));
};
constexpr auto kSetSize = +[](UIRuntimeAtlas* a, engine::Vector2 v) {
    a->Size = {static_cast<int32_t>(v.x), static_cast<int32_t>(v.y)};
};
// The image collections as components; a destroyed one reads as nil.
constexpr auto kGetCollections = +[](UIRuntimeAtlas* a) {
    std::vector<engine::Component*> out;
    for (const auto& c : a->Collections)
        out.push_back(c.Get());
    return out;
};
constexpr auto kSetCollections = +[](UIRuntimeAtlas* a, std::vector<engine::Component*> in) {
    a->Collections.clear();
    for (engine::Component* c : in)
        a->Collections.emplace_back(dynamic_cast<UISpriteCollection*>(c));
};

void UIRuntimeAtlasWrap(Registrar& r) {
    r.BeginClass<UIRuntimeAtlas, engine::Component>("UIRuntimeAtlas");
    r.Function("Init", Function<&UIRuntimeAtlas::Init>);
    r.Function("SetSprite", Function<&UIRuntimeAtlas::SetSprite>);
    r.Function("ReplaceAllImage", Function<&UIRuntimeAtlas::ReplaceAllImage>);
    r.Variable("Size", Getter<kGetSize>, Setter<kSetSize>);
    r.Variable("Format", Getter<kGetFormat>, Setter<kSetFormat>);
    r.Variable("InitOnAwake", Getter<&UIRuntimeAtlas::InitOnAwake>, Setter<&UIRuntimeAtlas::InitOnAwake>);
    r.Variable("ReplacePrefabSprites", Getter<&UIRuntimeAtlas::ReplacePrefabSprites>,
               Setter<&UIRuntimeAtlas::ReplacePrefabSprites>);
    r.Variable("IncludeInactive", Getter<&UIRuntimeAtlas::IncludeInactive>,
               Setter<&UIRuntimeAtlas::IncludeInactive>);
    r.Variable("HookOnEnable", Getter<&UIRuntimeAtlas::HookOnEnable>, Setter<&UIRuntimeAtlas::HookOnEnable>);
    r.Variable("DisplayAtlas", Getter<kGetDisplay>, Setter<kSetDisplay>);
    r.Variable("ExceptNames", Getter<&UIRuntimeAtlas::ExceptNames>, Setter<&UIRuntimeAtlas::ExceptNames>);
    r.Variable("Collections", Getter<kGetCollections>, Setter<kSetCollections>);
    r.Variable("Atlas", Getter<&UIRuntimeAtlas::GetAtlas>, nullptr);
    r.EndClass();
}

void RegisterUIRuntimeAtlasComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using engine::fields::Record;
    registry.Register<UIRuntimeAtlas>("UIRuntimeAtlas")
        .Field("InitOnAwake", &UIRuntimeAtlas::InitOnAwake)
        .Field("ReplacePrefabSprites", &UIRuntimeAtlas::ReplacePrefabSprites)
        .Field("IncludeInactive", &UIRuntimeAtlas::IncludeInactive)
        .Field("HookOnEnable", &UIRuntimeAtlas::HookOnEnable)
        .Field("ExceptNames", &UIRuntimeAtlas::ExceptNames)
        .Ref("DisplayAtlas", &UIRuntimeAtlas::DisplayAtlas)
        .Field(Member("Size", &UIRuntimeAtlas::Size,
                      Record<UIRuntimeAtlas::IntSize>()
                          .Field("x", &UIRuntimeAtlas::IntSize::x)
                          .Field("y", &UIRuntimeAtlas::IntSize::y)))
        .Field(Member("Format", &UIRuntimeAtlas::Format))
        .Field(Member("Collections", &UIRuntimeAtlas::Collections));
}

const shell::ClassOffer kUIRuntimeAtlasOffer{"ui", "UIRuntimeAtlas", UIRuntimeAtlasWrap,
                                             RegisterUIRuntimeAtlasComponents};

}  // namespace ui_runtime_atlas_wrap
