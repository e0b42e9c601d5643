#pragma once

namespace engine {
class Camera;
}

// The camera that the camera module drives, when the running game manager has one that answers,
// else the engine's main camera; none when neither exists.
engine::Camera* CameraModuleOrMainCamera();
