#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

// A text ticker: every 3 seconds of unscaled time it makes a line of the next text of its list at
// the start point and moves it in to the display position (chatText's), while the line shown
// before moves out to the end point and is destroyed there. It cycles for as long as it lives.
class UIAutoScrollText : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> chatText;
    engine::Handle<engine::SceneObject> content;
    engine::Handle<engine::SceneObject> bornPoint;
    engine::Handle<engine::SceneObject> gonePoint;
    std::vector<std::string> tempText;

    void AddText(const std::string& text);

    void OnStart() override;
    void OnUpdate() override;

    engine::SceneObject* Current() const { return _current.Get(); }

    static constexpr float kCycleSeconds = 3;
    static constexpr float kMoveSeconds = 1;

  private:
    void _AddNextText();
    void _MoveLines(engine::SceneObject* line);

    int32_t _nextIndex = 0;
    // The cycle's timer: seconds counted toward the next text, once started.
    bool _cycleStarted = false;
    double _cycleCounted = 0;
    engine::Handle<engine::SceneObject> _current;
};
