#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

// Remembers the local transforms of its camera and of the camera's parent node and puts them back,
// so a camera the camera module drove goes back to its scene as the scene placed it.
class ResetCameraTransform : public engine::Component {
  public:
    void Save();
    // The parent node is put back only when one was saved at the last Save.
    void Reset();

    engine::Vector3 localPos{0, 0, 0};
    engine::Quaternion localRot{0, 0, 0, 0};
    engine::Vector3 localScale{0, 0, 0};
    engine::Vector3 parentLocalPos{0, 0, 0};
    engine::Quaternion parentLocalRot{0, 0, 0, 0};
    engine::Vector3 parentLocalScale{0, 0, 0};

  private:
    bool parentSaved_ = false;
};
