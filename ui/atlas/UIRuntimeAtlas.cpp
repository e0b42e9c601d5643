/*
 * Moves UI images onto a run-time atlas page. SetSprite serves a type and id from the page when
 * the name is there; otherwise it loads the sprite, and the callback adds it and switches the
 * image. ReplaceAllImage does this in one batch for images that already have sprites.
 * spriteNamesById tells under which name a source sprite was registered, and the static
 * spriteNamesByKey gives the name for a requested key. Until Init has made the page, SetSprite
 * loads directly and ReplaceAllImage does nothing.
 */
#include "ui/atlas/UIRuntimeAtlas.h"

#include <algorithm>

#include "engine/assets/BuiltInResources.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"
#include "ui/holders/UISpriteCollection.h"
#include "ui/root/UIManager.h"
#include "ui/tools/UITools.h"

using namespace engine;

std::unordered_map<int32_t, std::string> UIRuntimeAtlas::spriteNamesByKey = [] {
    std::unordered_map<int32_t, std::string> m;
    m.reserve(32);
    return m;
}();

// Type 3 and id 25 give 30000025. Unsigned arithmetic avoids signed overflow: type 215 with id 0
// wraps to -2144967296, still a usable key.
int32_t UIRuntimeAtlas::KeyOf(int32_t type, int32_t id) {
    // Wraps as the 32-bit sum does; distinct while ids stay below 10000000.
    return int32_t(uint32_t(type) * 10000000u + uint32_t(id));
}

void UIRuntimeAtlas::OnCreate() {
    spriteNamesById.reserve(32);
    if (InitOnAwake) Init();
}

void UIRuntimeAtlas::OnEnable() {
    if (HookOnEnable) UITools::HookAtlas = Handle<UIRuntimeAtlas>(this);
    if (RawImage* display = DisplayAtlas.Get(); display && atlas) display->SetTexture(atlas->RT());
}

// Another atlas enabled later may have taken the hook, so it is cleared only while it names this
// one.
void UIRuntimeAtlas::OnDisable() {
    if (HookOnEnable && UITools::HookAtlas.Get() == this) UITools::HookAtlas = {};
}

// Checks the hook whatever HookOnEnable says, as the flag may have been switched off since
// OnEnable.
void UIRuntimeAtlas::OnDestroy() {
    if (UITools::HookAtlas.Get() == this) UITools::HookAtlas = {};
    if (atlas) {
        // Empties the page even if someone else still holds the shared pointer.
        atlas->Destroy();
        atlas.reset();
    }
}

void UIRuntimeAtlas::Init() {
    if (atlas) return;
    // Padding 1 makes a 64 x 64 sprite take up 65 x 65 pixels of the page.
    atlas = std::make_shared<RuntimeAtlas::Atlas>(Size.x, Size.y, 1, Format);
    // The material tool's rule: "Material/" + the name, from the built-in resources.
    atlas->Mat = BuiltInResources::Load<Material>("Material/AtlasMat");
    // Comes after Mat is set, because the replacement ends in a Build that draws with it.
    if (ReplacePrefabSprites) ReplaceAllImage(&Owner());
}

void UIRuntimeAtlas::SetSprite(Image* image, int32_t type, int32_t id) {
    if (!atlas) {
        UITools::SetImageSpriteWithCallback(image, type, id, nullptr);
        return;
    }
    UIManager* ui = UIManager::GetInst();
    if (!ui || !ui->GetUIConfig(type, id)) return;
    const int32_t key = KeyOf(type, id);
    std::string name;
    if (auto it = spriteNamesByKey.find(key); it != spriteNamesByKey.end()) {
        name = it->second;
    } else {
        name = std::to_string(key);
        spriteNamesByKey.emplace(key, name);
    }
    if (image)
        if (auto onPage = atlas->GetSprite(name)) {
            image->SetSprite(onPage);
            return;
        }
    // The image or this component may be gone when the load ends, so the callback holds handles
    // and resolves them again.
    Handle<Image> target(image);
    Handle<UIRuntimeAtlas> self(this);
    // The loaded sprite is on the image when the callback runs.
    UITools::SetImageSpriteWithCallback(image, type, id, [self, target, key, name]() mutable {
        UIRuntimeAtlas* me = self.Get();
        Image* img = target.Get();
        if (!me || !img || !me->atlas) return;
        const std::shared_ptr<Sprite> loaded = img->GetSprite();
        if (!loaded) return;
        const int32_t n = loaded->GetInstanceID();
        auto known = me->spriteNamesById.find(n);
        if (known == me->spriteNamesById.end()) {
            if (me->atlas->AddSprite(loaded, name)) me->atlas->Build();
            // Recorded even if AddSprite refused, so the same sprite is not offered again.
            me->spriteNamesById.emplace(n, name);
        } else if (known->second != name) {
            // One source sprite goes onto the page once, under the first name it was given.
            name = known->second;
            // If keys 30000025 and 30000026 load the same sprite, the second key now maps to the
            // name "30000025", and its next request can find the page sprite without a load.
            spriteNamesByKey[key] = name;
        }
        // If the sprite found no room on the page, the lookup gives nothing and the image keeps
        // the loaded one.
        if (auto onPage = me->atlas->GetSprite(name)) img->SetSprite(onPage);
    });
}

void UIRuntimeAtlas::ReplaceAllImage(SceneObject* root) {
    if (!root || !atlas) return;
    using Group = std::vector<Handle<Image>>;
    std::vector<std::shared_ptr<Group>> groups;
    // With collections set, only their images are handled and root is not searched.
    if (Collections.empty()) {
        auto all = std::make_shared<Group>();
        for (Image* image : root->FindAllInChildren<Image>(IncludeInactive))
            all->emplace_back(image);
        groups.push_back(std::move(all));
    } else {
        for (const Handle<UISpriteCollection>& c : Collections)
            if (UISpriteCollection* collection = c.Get()) groups.push_back(collection->Images());
    }
    // Everything is added before the single Build, so the packer sorts the whole batch by width.
    for (const auto& group : groups)
        for (size_t i = group->size(); i-- > 0;) {
            Image* image = (*group)[i].Get();
            if (!image) continue;
            const std::shared_ptr<Sprite>& s = image->GetSprite();
            // The handle is cleared so that the second pass skips the image; otherwise a page
            // sprite of the same name could still replace an excepted one.
            if (!s || std::find(ExceptNames.begin(), ExceptNames.end(), s->GetName()) != ExceptNames.end()) {
                (*group)[i] = {};
                continue;
            }
            if (!spriteNamesById.count(s->GetInstanceID()) && atlas->AddSprite(s))
                spriteNamesById.emplace(s->GetInstanceID(), s->GetName());
        }
    atlas->Build();
    for (const auto& group : groups)
        for (const Handle<Image>& h : *group) {
            Image* image = h.Get();
            if (!image || !image->GetSprite()) continue;
            const std::shared_ptr<Sprite>& s = image->GetSprite();
            auto it = spriteNamesById.find(s->GetInstanceID());
            // An image already showing a page sprite may have no recorded name; its own name then
            // finds that same sprite.
            const std::string& name = it != spriteNamesById.end() ? it->second : s->GetName();
            if (auto onPage = atlas->GetSprite(name)) image->SetSprite(onPage);
        }
}
