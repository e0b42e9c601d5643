#pragma once
// What the camera library reaches in libraries above it (shell::Port slots, installed by the
// implementing library's Install...Services).
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Component;
}

// The sound manager's listener, which the camera module places after writing the camera. Nothing
// without the sound manager.
class AudioListenerPort {
  public:
    virtual ~AudioListenerPort() = default;
    virtual void SetAudioListenerPosCameraModule(const engine::Vector3& /*position*/) {}
    // The walkable scenes' own player carries the listener: it takes the listener from the camera
    // module (mode off) and moves it, which does nothing while the camera module has it.
    virtual void SetCameraModuleMode(bool /*on*/) {}
    virtual void SetAudioListenerPos(const engine::Vector3& /*position*/) {}
};

// The render effects' sub camera: a camera drawn after the main one that takes some of its layers.
// Without the render effects there is none, and showing one does nothing.
class SubCameraPort {
  public:
    virtual ~SubCameraPort() = default;
    // The sub camera component at that path (made when missing); none when there is none.
    virtual engine::Component* CreateSubCamera(const std::string& /*path*/,
                                               const std::vector<std::string>* /*layers*/) {
        return nullptr;
    }
    virtual void ShowSubCamera(engine::Component& /*subCamera*/, bool /*show*/) {}
};
