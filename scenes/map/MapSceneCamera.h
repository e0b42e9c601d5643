#pragma once

namespace engine {
class Camera;
}

// The camera of a map scene: the camera module's camera, else the main camera; none without
// either. engine::Error when the game module "CameraModule" is of another kind.
engine::Camera* FindMapSceneCamera();
