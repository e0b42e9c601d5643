// The GLSL ES 3.00 programs of the material kinds (docs/shaders.md). Targets and textures hold
// premultiplied colour, their rows from the top (y runs down in clip space); a program that lays its colour over what is there writes it
// premultiplied, for the blend ONE, ONE_MINUS_SRC_ALPHA. Colours are clamped before alpha
// multiplies them, as bytes would be.
#include "engine/render/GlProgram.h"
#include "engine/render/GlSkin.h"

namespace engine {
namespace {

// The head of every fragment shader: a premultiplied texel as straight colour (a clear one as
// clear black), and a straight colour as it is laid over (premultiplied, clamped first).
#define FRAGMENT_HEAD                                                                    \
    "#version 300 es\n"                                                                  \
    "precision highp float;\n"                                                           \
    "vec4 Straight(vec4 t) { return t.a > 0.0 ? vec4(t.rgb / t.a, t.a) : vec4(0.0); }\n" \
    "vec4 Laid(vec4 c) { float a = clamp(c.a, 0.0, 1.0); return vec4(clamp(c.rgb, 0.0, 1.0) * a, a); }\n"

// Meshes: object space through the object-to-clip matrix; the light is worked out per vertex
// (directional lights along their direction, point lights from their position, fading to nothing
// at their range), the depth along the camera's forward is handed on for the fog. A skinned mesh's
// vertex is first moved by its joints (GL_SKIN_VERTEX_HEAD).
constexpr std::string_view kMeshVertex = "#version 300 es\n" GL_SKIN_VERTEX_HEAD R"(
in vec4 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_objectToClip;
uniform mat4 u_objectToWorld;
uniform mat4 u_objectToView;
uniform mat3 u_objectToWorldNormal;
uniform vec4 u_color;
uniform bool u_lit;
uniform vec3 u_ambient;
uniform int u_lightCount;
uniform vec4 u_lightVector[8];
uniform vec4 u_lightColor[8];
// Water: circular waves around an origin (waveOrigin, length, height, frequency) at a time.
uniform bool u_wave;
uniform vec4 u_waveOrigin;  // x, y, z; w the time in seconds
uniform vec3 u_waveShape;   // length, height, frequency
// Mirror and water: the viewing camera's clip space (its own projection, uncorrected).
uniform mat4 u_objectToViewerClip;
out vec4 v_color;
out vec2 v_uv;
out float v_depth;
out vec4 v_screen;
// The height of the wave at a point: its distance from the origin in the x-z plane (the origin's
// own height counts) taken modulo the length sets the phase, the time moves it on.
float WaveHeight(vec3 p) {
    float d = length(vec3(p.x, 0.0, p.z) - u_waveOrigin.xyz);
    float r = u_waveShape.x != 0.0 ? mod(d, u_waveShape.x) / u_waveShape.x : 0.0;
    return u_waveShape.y * sin(r * 6.2831855 + u_waveShape.z * (2.0 * (u_waveOrigin.w * 3.1415927)));
}
void main() {
    mat4 skin = SkinMatrix();
    vec4 position = skin * a_position;
    if (u_wave) position.y = WaveHeight(position.xyz);
    gl_Position = u_objectToClip * position;
    v_screen = u_objectToViewerClip * position;
    v_depth = -(u_objectToView * position).z;
    // v counts from the bottom; the texture's rows from its top.
    v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
    vec3 light = vec3(1.0);
    if (u_lit) {
        vec3 n = u_objectToWorldNormal * (mat3(skin) * a_normal);
        float size = length(n);
        n = size > 1e-5 ? n / size : vec3(0.0);
        vec3 world = (u_objectToWorld * position).xyz;
        light = u_ambient;
        for (int i = 0; i < u_lightCount; ++i) {
            // w 0: a direction the light travels along; w 1: a point light's position (range in
            // the colour's w).
            vec3 toLight = -u_lightVector[i].xyz;
            float fade = 1.0;
            if (u_lightVector[i].w > 0.5) {
                toLight = u_lightVector[i].xyz - world;
                float d = length(toLight);
                toLight = d > 1e-5 ? toLight / d : vec3(0.0);
                float r = max(u_lightColor[i].w, 1e-5);
                fade = clamp(1.0 - (d * d) / (r * r), 0.0, 1.0);
            }
            light += u_lightColor[i].rgb * fade * max(dot(n, toLight), 0.0);
        }
    }
    v_color = vec4(u_color.rgb * light, u_color.a) * a_color;
}
)";

// Opaque meshes write their colour whole; transparent ones are laid over. The fog (mode 0 off,
// 1 linear, 2 exponential, 3 exponential squared) mixes its colour in by the fragment's depth.
constexpr std::string_view kMeshFragment = FRAGMENT_HEAD R"(
in vec4 v_color;
in vec2 v_uv;
in float v_depth;
in vec4 v_screen;
uniform sampler2D u_mainTex;
uniform bool u_blend;
uniform int u_fogMode;
uniform vec3 u_fogColor;
uniform vec3 u_fogRange;  // start, end, density
uniform vec2 u_fogShift;  // strength, the depth it starts at
// Mirror and water: the reflection seen at this pixel's place in the viewer's picture, tinted,
// mixed in by the reflectivity.
uniform bool u_reflect;
uniform sampler2D u_reflectionTex;
uniform vec4 u_reflectTint;  // rgb; a the reflectivity
out vec4 o_color;
float Seen(float d) {
    if (u_fogMode == 1) {
        float span = u_fogRange.y - u_fogRange.x;
        return span > 0.0 ? (u_fogRange.y - d) / span : (d < u_fogRange.x ? 1.0 : 0.0);
    }
    if (u_fogMode == 2) return exp(-u_fogRange.z * d);
    if (u_fogMode == 3) {
        float k = u_fogRange.z * d;
        return exp(-k * k);
    }
    return 1.0;
}
void main() {
    vec4 c = v_color * Straight(texture(u_mainTex, v_uv));
    if (u_reflect) {
        vec2 s = v_screen.xy / v_screen.w;
        vec4 r = Straight(texture(u_reflectionTex, vec2(0.5 + 0.5 * s.x, 0.5 - 0.5 * s.y)));
        c.rgb = mix(clamp(c.rgb, 0.0, 1.0), r.rgb * u_reflectTint.rgb, u_reflectTint.a);
    }
    float seen = clamp(Seen(max(v_depth - u_fogShift.y, 0.0)), 0.0, 1.0);
    c.rgb = mix(u_fogColor, clamp(c.rgb, 0.0, 1.0), 1.0 - u_fogShift.x * (1.0 - seen));
    o_color = u_blend ? Laid(c) : vec4(c.rgb, 1.0);
}
)";

// Canvas and command geometry comes in clip space already (placed on the CPU as it is batched).
constexpr std::string_view kPlacedVertex = R"(#version 300 es
in vec4 a_position;
in vec2 a_uv;
in vec4 a_color;
out vec4 v_color;
out vec2 v_uv;
void main() {
    gl_Position = a_position;
    v_uv = a_uv;
    v_color = a_color;
}
)";

constexpr std::string_view kUiFragment = FRAGMENT_HEAD R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() {
    o_color = Laid(v_color * Straight(texture(u_mainTex, v_uv)));
}
)";

// The glyph atlas holds coverage in its red channel.
constexpr std::string_view kTextFragment = FRAGMENT_HEAD R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
    o_color = Laid(v_color) * texture(u_atlas, v_uv).r;
}
)";

constexpr std::string_view kCopyFragment = FRAGMENT_HEAD R"(
in vec2 v_uv;
uniform sampler2D u_source;
out vec4 o_color;
void main() {
    o_color = texture(u_source, v_uv);
}
)";

// Pass 0 copies; 1 and 2 weigh the texel 1/2 and the ones `reach` texels either side (edges
// clamped) 1/4 each, vertically and horizontally, in whole bytes rounded half up. Source and
// target have one size, so the fragment's pixel is the source's texel.
constexpr std::string_view kBlurFragment = FRAGMENT_HEAD R"(
uniform sampler2D u_source;
uniform int u_pass;
uniform int u_reach;
out vec4 o_color;
vec4 Bytes(ivec2 p, ivec2 size) {
    return floor(texelFetch(u_source, clamp(p, ivec2(0), size - 1), 0) * 255.0 + 0.5);
}
void main() {
    ivec2 size = textureSize(u_source, 0);
    ivec2 p = ivec2(gl_FragCoord.xy);
    if (u_pass == 0) {
        o_color = texelFetch(u_source, p, 0);
        return;
    }
    ivec2 along = u_pass == 1 ? ivec2(0, u_reach) : ivec2(u_reach, 0);
    vec4 sum = Bytes(p - along, size) + 2.0 * Bytes(p, size) + Bytes(p + along, size);
    o_color = floor((sum + 2.0) / 4.0) / 255.0;
}
)";

constexpr std::string_view kLineFragment = FRAGMENT_HEAD R"(
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = Laid(v_color);
}
)";

}  // namespace

GlProgramSource ProgramSourceOf(MaterialKind kind) {
    switch (kind) {
        case MaterialKind::Lit:
        case MaterialKind::Unlit:
        case MaterialKind::Particle:
        case MaterialKind::Mirror:
        case MaterialKind::Water: return {kMeshVertex, kMeshFragment};
        case MaterialKind::Ui:
        case MaterialKind::Overlay: return {kPlacedVertex, kUiFragment};
        case MaterialKind::Text: return {kPlacedVertex, kTextFragment};
        case MaterialKind::Copy: return {kPlacedVertex, kCopyFragment};
        case MaterialKind::Blur: return {kPlacedVertex, kBlurFragment};
        case MaterialKind::Line: return {kPlacedVertex, kLineFragment};
        case MaterialKind::Hologram:
        case MaterialKind::ShadowCaster:
        case MaterialKind::Projector:
        case MaterialKind::Depth: return EffectProgramSourceOf(kind);
    }
    return {};
}

}  // namespace engine
