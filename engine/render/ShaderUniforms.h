#pragma once
#include <cstdint>

// Every uniform of the engine's programs, once: the passes set them by their C++ name, and the
// GLSL declarations of every program are made from the same rows (engine/render/gl), so a name
// misspelt on either side fails to build instead of reading nothing.
//   X(C++ name, type, GLSL name, elements)
// Textures are bound to the unit of their type: the main texture (a canvas graphic's, the glyph
// atlas, a command's source, a projector's shadow texture) to 0, a reflection to 1.
#define ENGINE_SHADER_UNIFORMS(X)                            \
    X(ObjectToClip, Mat4, "u_objectToClip", 1)               \
    X(ObjectToWorld, Mat4, "u_objectToWorld", 1)             \
    X(ObjectToView, Mat4, "u_objectToView", 1)               \
    X(ObjectToWorldNormal, Mat3, "u_objectToWorldNormal", 1) \
    X(ObjectToViewerClip, Mat4, "u_objectToViewerClip", 1)   \
    X(ObjectToProjector, Mat4, "u_objectToProjector", 1)     \
    X(Color, Vec4, "u_color", 1)                             \
    X(MainTexST, Vec4, "u_mainTexST", 1)                     \
    X(Ambient, Vec3, "u_ambient", 1)                         \
    X(LightCount, Int, "u_lightCount", 1)                    \
    X(LightVector, Vec4, "u_lightVector", 8)                 \
    X(LightColor, Vec4, "u_lightColor", 8)                   \
    X(WaveOrigin, Vec4, "u_waveOrigin", 1)                   \
    X(WaveShape, Vec3, "u_waveShape", 1)                     \
    X(JointCount, Int, "u_jointCount", 1)                    \
    X(JointRows, Vec4, "u_jointRows", 192)                   \
    X(FogMode, Int, "u_fogMode", 1)                          \
    X(FogColor, Vec3, "u_fogColor", 1)                       \
    X(FogRange, Vec3, "u_fogRange", 1)                       \
    X(FogShift, Vec2, "u_fogShift", 1)                       \
    X(ReflectTint, Vec4, "u_reflectTint", 1)                 \
    X(RimColor, Vec4, "u_rimColor", 1)                       \
    X(RimPower, Float, "u_rimPower", 1)                      \
    X(ScanSpacing, Float, "u_scanSpacing", 1)                \
    X(ScanStrength, Float, "u_scanStrength", 1)              \
    X(Eye, Vec4, "u_eye", 1)                                 \
    X(ClipRange, Vec2, "u_clipRange", 1)                     \
    X(BlurWidth, Float, "u_blurWidth", 1)                    \
    X(ShadowFactor, Float, "u_factor", 1)                    \
    X(BlurPass, Int, "u_pass", 1)                            \
    X(BlurReach, Int, "u_reach", 1)                          \
    X(MainTex, Texture0, "u_mainTex", 1)                     \
    X(ReflectionTex, Texture1, "u_reflectionTex", 1)

namespace engine {

enum class UniformType : uint8_t { Int, Float, Vec2, Vec3, Vec4, Mat3, Mat4, Texture0, Texture1 };

enum class Uniform : uint8_t {
#define ENGINE_UNIFORM_ID(id, type, name, elements) id,
    ENGINE_SHADER_UNIFORMS(ENGINE_UNIFORM_ID)
#undef ENGINE_UNIFORM_ID
};

struct UniformRow {
    const char* name;
    UniformType type;
    uint16_t elements;
};

inline constexpr UniformRow kUniformRows[] = {
#define ENGINE_UNIFORM_ROW(id, type, name, elements) {name, UniformType::type, elements},
    ENGINE_SHADER_UNIFORMS(ENGINE_UNIFORM_ROW)
#undef ENGINE_UNIFORM_ROW
};
inline constexpr int kUniformCount = int(sizeof kUniformRows / sizeof kUniformRows[0]);

constexpr const UniformRow& RowOf(Uniform u) {
    return kUniformRows[int(u)];
}

// The floats one element of the type takes (an int or a texture unit as one).
constexpr int FloatsOf(UniformType type) {
    switch (type) {
        case UniformType::Vec2:
            return 2;
        case UniformType::Vec3:
            return 3;
        case UniformType::Vec4:
            return 4;
        case UniformType::Mat3:
            return 9;
        case UniformType::Mat4:
            return 16;
        default:
            return 1;
    }
}

}  // namespace engine
