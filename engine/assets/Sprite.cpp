/*
 * Registers how sprite and atlas records are checked and built, and finds an atlas's sprite by
 * name. For each kind, check tests the record's members and the kinds of the records it refers to,
 * and build loads those records and makes the asset, or returns null with the reason in why. Build
 * reads the members without testing that they exist, so it needs a record that check has accepted.
 * An atlas loads its sprites as records of their own.
 */
#include "engine/assets/Sprite.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/text/StringUtil.h"

namespace engine {
namespace {

// Absent members keep their defaults. On false, s may already be partly filled (a bad
// "pixelsPerUnit" is found after rect, pivot and border are set), so the caller must drop it.
bool ReadShape(const nlohmann::json& m, SpriteShape& s) {
    auto floats = [&](const char* key, float* out, size_t n) {
        if (!m.contains(key)) return true;
        const auto& a = m[key];
        // The length must match exactly: a "pivot" of [0, 1, 0] is refused, not cut to two
        // numbers.
        if (!a.is_array() || a.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (!a[i].is_number()) return false;
            out[i] = a[i].get<float>();
        }
        return true;
    };
    float rect[4] = {0, 0, 0, 0}, pivot[2] = {0.5f, 0.5f}, border[4] = {0, 0, 0, 0};
    if (!floats("rect", rect, 4) || !floats("pivot", pivot, 2) || !floats("border", border, 4)) return false;
    s.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    s.pivot = Vector2(pivot[0], pivot[1]);
    s.border = Vector4(border[0], border[1], border[2], border[3]);
    if (m.contains("pixelsPerUnit")) {
        if (!m["pixelsPerUnit"].is_number()) return false;
        s.pixelsPerUnit = m["pixelsPerUnit"].get<float>();
    }
    return true;
}

// The cast gives null both for a record that did not load and for one that is no texture, so
// callers need a single test.
std::shared_ptr<Texture> PageOf(const AssetSource& source) {
    return std::dynamic_pointer_cast<Texture>(source.loadRecord(source.meta["texture"].get<size_t>()));
}

}  // namespace

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    std::string key = ToLowerAscii(name);
    // Sprites are tried in index order, so the first wins when two names differ only in ASCII
    // case.
    for (const auto& s : sprites_)
        if (ToLowerAscii(s->GetName()) == key) return s;
    return nullptr;
}

void RegisterSpriteKinds() {
    AssetLoader sprite;
    sprite.check = [](const nlohmann::json& meta, bool, const AssetLoader::RefersTo& refersTo) {
        // "atlas" may be absent, but a value that is no string must be refused here: json's
        // value() in build would throw on it.
        auto atlas = meta.find("atlas");
        return meta.contains("texture") && refersTo(meta["texture"], AssetKind::Texture) &&
               (atlas == meta.end() || atlas->is_string());
    };
    sprite.build = [](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
        auto tex = PageOf(source);
        SpriteShape shape;
        if (!tex) {
            why = "its texture cannot be loaded";
            return nullptr;
        }
        if (!ReadShape(source.meta, shape)) {
            why = "its shape is malformed";
            return nullptr;
        }
        return std::make_shared<Sprite>(source.name, tex, shape, source.meta.value("atlas", std::string()));
    };
    AssetKinds::Register(AssetKind::Sprite, std::move(sprite));
    AssetReferences::Provide<Sprite>(AssetKind::Sprite);

    AssetLoader atlas;
    atlas.check = [](const nlohmann::json& meta, bool, const AssetLoader::RefersTo& refersTo) {
        bool ok = meta.contains("texture") && refersTo(meta["texture"], AssetKind::Texture) &&
                  meta.contains("sprites") && meta["sprites"].is_array();
        // "sprites" may be read only once it is known to exist, since indexing a const json by an
        // absent key is undefined.
        if (ok)
            for (const auto& s : meta["sprites"])
                ok = ok && refersTo(s, AssetKind::Sprite);
        return ok;
    };
    atlas.build = [](const AssetSource& source, std::string& why) -> std::shared_ptr<Asset> {
        auto tex = PageOf(source);
        if (!tex) {
            why = "its texture cannot be loaded";
            return nullptr;
        }
        std::vector<std::shared_ptr<Sprite>> sprites;
        for (const auto& s : source.meta["sprites"]) {
            auto sprite = std::dynamic_pointer_cast<Sprite>(source.loadRecord(s.get<size_t>()));
            // One failed sprite fails the whole atlas, so the list has no gaps and keeps the
            // record's order.
            if (!sprite) {
                why = "one of its sprites cannot be loaded";
                return nullptr;
            }
            sprites.push_back(std::move(sprite));
        }
        return std::make_shared<SpriteAtlas>(source.name, tex, std::move(sprites));
    };
    AssetKinds::Register(AssetKind::SpriteAtlas, std::move(atlas));
}

}  // namespace engine
