#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Light;
class SceneObject;
class Transform;
}  // namespace engine

// Static helpers of models shown in the UI: lights that light only the UI model layers, and
// lookups under the UI canvas.
class ShowUIModelBase {
  public:
    // Read and written by scripts; nothing here reads it.
    static int32_t m_RT_side;

    // A new directional light "UILight_<index>" under the UI canvas lighting "UIRT" (for a render
    // texture), else "UI" for index 1 and "UI2" for any other; none without a UI canvas.
    static engine::Light* CreateLight(int32_t index, bool forRenderTexture);
    // The transform at the path below the UI canvas, or none; throws without a UI canvas.
    static engine::Transform* GetUICanvasSubTrans(const std::string& path);
    static engine::SceneObject* UICanvasObj();
};
