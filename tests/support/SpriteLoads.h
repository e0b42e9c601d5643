#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "ui/tools/UITools.h"

namespace testing_support {

// Sprite loads of the bundle module that the test completes, in any order.
struct RecordedSpriteLoads {
    struct Load {
        int32_t type, id;
        std::function<void(std::shared_ptr<engine::Sprite>)> done;
    };
    void LoadSprite(int32_t type, int32_t id, std::function<void(std::shared_ptr<engine::Sprite>)> done,
                    bool) {
        loads.push_back({type, id, std::move(done)});
    }
    // Stands in for the bundle module's sprite loads until the run's state is reset.
    void Install() {
        UITools::SetSpriteLoaderForTesting(
            [this](int32_t type, int32_t id, UITools::SpriteCallback done, bool unload) {
                LoadSprite(type, id, std::move(done), unload);
            });
    }
    std::vector<Load> loads;
};

// A 4 x 4 sprite on its own texture.
inline std::shared_ptr<engine::Sprite> MakeSmallSprite(const std::string& name) {
    engine::SpriteShape shape;
    shape.rect = engine::Rect(0, 0, 4, 4);
    return std::make_shared<engine::Sprite>(name, std::make_shared<engine::Texture>(name, 4, 4), shape);
}

}  // namespace testing_support
