/*
 * Exposes the atlas page class to scripts, with an offer object at the end that carries the
 * registration. Default arguments are not part of a C++ function's type, so each argument count a
 * script may use gets its own small function. The unary plus turns a lambda into a plain function
 * pointer, which can serve as a constant template argument.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "shell/ClassOffer.h"
#include "ui/atlas/Atlas.h"

using namespace engine::lua;
using RuntimeAtlas::Atlas;

// RuntimeAtlas.Atlas: a page made by New with the defaults of the constructor.
namespace atlas_wrap {
constexpr auto kNew0 = +[]() { return std::make_shared<Atlas>(); };
// A width alone leaves the height at 1024; the page does not become square.
constexpr auto kNew1 = +[](int32_t w) { return std::make_shared<Atlas>(w); };
constexpr auto kNew2 = +[](int32_t w, int32_t h) { return std::make_shared<Atlas>(w, h); };
constexpr auto kNew3 =
    +[](int32_t w, int32_t h, int32_t padding) { return std::make_shared<Atlas>(w, h, padding); };
constexpr auto kNew4 = +[](int32_t w, int32_t h, int32_t padding, engine::TextureFormat format) {
    return std::make_shared<Atlas>(w, h, padding, format);
};
constexpr auto kAdd1 = +[](Atlas& a, std::shared_ptr<engine::Sprite> s) { return a.AddSprite(s); };
constexpr auto kAdd2 = +[](Atlas& a, std::shared_ptr<engine::Sprite> s, std::string name) {
    return a.AddSprite(s, std::move(name));
};
// Without an argument the pixels are wiped too, as the default in C++ has it.
constexpr auto kClear0 = +[](Atlas& a) { a.Clear(); };

void AtlasWrap(Registrar& r) {
    r.BeginClass<Atlas>("Atlas");
    r.Function("Destroy", Function<&Atlas::Destroy>);
    r.Function("Clear", Overloads<kClear0, &Atlas::Clear>);
    r.Function("GetSprite", Function<&Atlas::GetSprite>);
    r.Function("AddSprite", Overloads<kAdd1, kAdd2>);
    r.Function("Build", Function<&Atlas::Build>);
    r.Function("New", Overloads<kNew0, kNew1, kNew2, kNew3, kNew4>);
    // Static, so a script's change affects pages made afterwards, whoever makes them.
    r.Variable("Capacity", Getter<&Atlas::Capacity>, Setter<&Atlas::Capacity>);
    r.Variable("PixelsPerUnit", Getter<&Atlas::PixelsPerUnit>, Setter<&Atlas::PixelsPerUnit>);
    r.Variable("Mat", Getter<&Atlas::Mat>, Setter<&Atlas::Mat>);
    // No setter: the sprites already made draw from this texture.
    r.Variable("RT", Getter<&Atlas::RT>, nullptr);
    r.Variable("MainTexture", Getter<&Atlas::MainTexture>, nullptr);
    r.EndClass();
}

const shell::ClassOffer kAtlasOffer{"ui", "RuntimeAtlas.Atlas", AtlasWrap, nullptr};

}  // namespace atlas_wrap
