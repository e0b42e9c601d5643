#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/base/Object.h"
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"
#include "ui/atlas/Atlas.h"

namespace engine {
class Image;
class RawImage;
class SceneObject;
}  // namespace engine
class UISpriteCollection;

// Gathers the sprites shown by UI images into one atlas page at run time and points the images at
// the page's copies: on request for one image by its UI configuration kind and id, or in bulk for
// the images under an object or in image collections. Hooked into the UI tools while enabled (when
// asked), it takes their configured-sprite requests.
class UIRuntimeAtlas : public engine::Component {
  public:
    struct IntSize {
        int32_t x = 1024;
        int32_t y = 1024;
    };

    IntSize Size;
    engine::TextureFormat Format = engine::TextureFormat::RGBA32;
    bool InitOnAwake = false;
    bool ReplacePrefabSprites = false;
    bool IncludeInactive = true;
    bool HookOnEnable = false;
    engine::Handle<engine::RawImage> DisplayAtlas;
    std::vector<std::string> ExceptNames;
    std::vector<engine::Handle<UISpriteCollection>> Collections;

    // The name under which the sprite of a configuration key is found, for every instance.
    static std::unordered_map<int32_t, std::string> spriteNamesByKey;
    // The name under which each source sprite (by instance id) was put on this page.
    std::unordered_map<int32_t, std::string> spriteNamesById;

    // kind x 10000000 + id.
    static int32_t KeyOf(int32_t type, int32_t id);

    // Makes the page once (padding 1, the "AtlasMat" material), then, when asked, moves the
    // sprites of the own object's images onto it.
    void Init();
    // Shows the configured sprite from the page, loading and packing it first when the page lacks
    // it; nothing happens for an unknown kind or id. Before Init there is no page: the request goes
    // to the UI tools' plain load.
    void SetSprite(engine::Image* image, int32_t type, int32_t id);
    // Moves the sprites of the images under root (or in the collections) onto the page, skipping
    // images without a sprite and sprites named in ExceptNames.
    void ReplaceAllImage(engine::SceneObject* root);
    RuntimeAtlas::Atlas* GetAtlas() const { return atlas.get(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<RuntimeAtlas::Atlas> atlas;
};
