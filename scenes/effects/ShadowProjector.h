#pragma once
#include <cstdint>

#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

// A scene's projector-shadow settings: each time it is enabled, and whenever a setting changes,
// it hands them to the shadow module.
class ShadowProjector : public engine::Component {
  public:
    // Pixel sizes of the shadow texture; other values pass unchecked.
    enum class TextureSize : int32_t { S16 = 16, S32 = 32, S64 = 64, S128 = 128, S256 = 256, S512 = 512 };

    engine::Handle<engine::SceneObject> m_LightObject;  // none: this object stands for the light
    int32_t m_TextureWidth = 256;
    int32_t m_TextureHeight = 256;
    float m_ShadowFactor = 0.338f;
    float m_BulerWidth = 1.0f;

    int32_t TextureWidth() const { return m_TextureWidth; }
    int32_t TextureHeight() const { return m_TextureHeight; }
    float ShadowFactor() const { return m_ShadowFactor; }
    float BulerWidth() const { return m_BulerWidth; }
    // A setter that changes its value hands all four settings over again.
    void SetTextureWidth(int32_t v) { Change(m_TextureWidth, v); }
    void SetTextureHeight(int32_t v) { Change(m_TextureHeight, v); }
    void SetShadowFactor(float v) { Change(m_ShadowFactor, v); }
    void SetBulerWidth(float v) { Change(m_BulerWidth, v); }

    void ApplyToModule();
    void OnEnable() override { ApplyToModule(); }

  private:
    template <class V>
    void Change(V& field, V value) {
        if (field == value) return;
        field = value;
        ApplyToModule();
    }
};
