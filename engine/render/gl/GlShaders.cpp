// The GLSL ES 3.00 programs of the material kinds (docs/shaders.md). Targets and textures hold
// premultiplied colour, their rows from the top (y runs down in clip space); a program that lays
// its colour over what is there writes it premultiplied, for the blend ONE, ONE_MINUS_SRC_ALPHA.
// Colours are clamped before alpha multiplies them, as bytes would be. Each program is compiled
// per feature set: LAID (laid over), FOG, REFLECT (a reflection on unit 1), SKIN (moved by its
// joints), ENCODE (a depth texture's 16 bits), and per kind LIT (lit, water) and WAVE (water).
#include <string>

#include "engine/assets/ContentLimits.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {
namespace {

static_assert(kUniformRows[int(Uniform::JointRows)].elements == content_limits::kMaxSkinJoints * 3,
              "the joint rows hold three rows for each joint a skin may have");

// A premultiplied texel as straight colour (a clear one as clear black), and a straight colour as
// it is laid over (premultiplied, clamped first).
constexpr std::string_view kColourHelpers = R"(
vec4 Straight(vec4 t) { return t.a > 0.0 ? vec4(t.rgb / t.a, t.a) : vec4(0.0); }
vec4 Laid(vec4 c) { float a = clamp(c.a, 0.0, 1.0); return vec4(clamp(c.rgb, 0.0, 1.0) * a, a); }
)";

// A skinned vertex's four joints and weights blend the joints' matrices, given as three rows each;
// weight missing from 1 keeps the bind pose. Unskinned, the vertex stays as it is.
constexpr std::string_view kSkinHead = R"(
#ifdef SKIN
in vec4 a_joints;
in vec4 a_weights;
mat4 SkinMatrix() {
    if (u_jointCount <= 0) return mat4(1.0);
    vec4 r0 = vec4(0.0), r1 = vec4(0.0), r2 = vec4(0.0);
    float sum = 0.0;
    for (int k = 0; k < 4; ++k) {
        int j = clamp(int(a_joints[k]), 0, u_jointCount - 1) * 3;
        float w = a_weights[k];
        r0 += w * u_jointRows[j];
        r1 += w * u_jointRows[j + 1];
        r2 += w * u_jointRows[j + 2];
        sum += w;
    }
    float rest = 1.0 - sum;
    r0.x += rest;
    r1.y += rest;
    r2.z += rest;
    return transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
}
#else
mat4 SkinMatrix() { return mat4(1.0); }
#endif
)";

// Meshes: object space through the object-to-clip matrix; the light is worked out per vertex
// (directional lights along their direction, point lights from their position, fading to nothing
// at their range), the depth along the camera's forward is handed on for the fog.
constexpr std::string_view kMeshVertex = R"(
in vec4 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
out vec4 v_color;
out vec2 v_uv;
#ifdef FOG
out float v_depth;
#endif
#ifdef REFLECT
out vec4 v_screen;
#endif
#ifdef WAVE
// Circular waves around an origin: its distance from the origin in the x-z plane (the origin's
// own height counts) taken modulo the length sets the phase, the time moves it on.
float WaveHeight(vec3 p) {
    float d = length(vec3(p.x, 0.0, p.z) - u_waveOrigin.xyz);
    float r = u_waveShape.x != 0.0 ? mod(d, u_waveShape.x) / u_waveShape.x : 0.0;
    return u_waveShape.y * sin(r * 6.2831855 + u_waveShape.z * (2.0 * (u_waveOrigin.w * 3.1415927)));
}
#endif
void main() {
    mat4 skin = SkinMatrix();
    vec4 position = skin * a_position;
#ifdef WAVE
    position.y = WaveHeight(position.xyz);
#endif
    gl_Position = u_objectToClip * position;
#ifdef REFLECT
    v_screen = u_objectToViewerClip * position;
#endif
#ifdef FOG
    v_depth = -(u_objectToView * position).z;
#endif
    // Scaled and offset by the renderer's "_MainTex_ST"; v counts from the bottom, the texture's
    // rows from its top.
    vec2 uv = a_uv * u_mainTexST.xy + u_mainTexST.zw;
    v_uv = vec2(uv.x, 1.0 - uv.y);
    vec3 light = vec3(1.0);
#ifdef LIT
    vec3 n = u_objectToWorldNormal * (mat3(skin) * a_normal);
    float size = length(n);
    n = size > 1e-5 ? n / size : vec3(0.0);
    vec3 world = (u_objectToWorld * position).xyz;
    light = u_ambient;
    for (int i = 0; i < u_lightCount; ++i) {
        // w 0: a direction the light travels along; w 1: a point light's position (range in the
        // colour's w).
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
#endif
    v_color = vec4(u_color.rgb * light, u_color.a) * a_color;
}
)";

// Opaque meshes write their colour whole; laid ones are laid over. The fog (mode 1 linear,
// 2 exponential, 3 exponential squared) mixes its colour in by the fragment's depth; a reflection
// is seen at this pixel's place in the viewer's picture, tinted, mixed in by the reflectivity.
constexpr std::string_view kMeshFragment = R"(
in vec4 v_color;
in vec2 v_uv;
#ifdef FOG
in float v_depth;
#endif
#ifdef REFLECT
in vec4 v_screen;
#endif
out vec4 o_color;
#ifdef FOG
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
#endif
void main() {
    vec4 c = v_color * Straight(texture(u_mainTex, v_uv));
#ifdef REFLECT
    vec2 s = v_screen.xy / v_screen.w;
    vec4 r = Straight(texture(u_reflectionTex, vec2(0.5 + 0.5 * s.x, 0.5 - 0.5 * s.y)));
    c.rgb = mix(clamp(c.rgb, 0.0, 1.0), r.rgb * u_reflectTint.rgb, u_reflectTint.a);
#endif
#ifdef FOG
    float seen = clamp(Seen(max(v_depth - u_fogShift.y, 0.0)), 0.0, 1.0);
    c.rgb = mix(u_fogColor, clamp(c.rgb, 0.0, 1.0), 1.0 - u_fogShift.x * (1.0 - seen));
#else
    c.rgb = clamp(c.rgb, 0.0, 1.0);
#endif
#ifdef LAID
    o_color = Laid(c);
#else
    o_color = vec4(c.rgb, 1.0);
#endif
}
)";

// Canvas and command geometry comes in clip space already (placed on the CPU as it is batched).
constexpr std::string_view kPlacedVertex = R"(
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

constexpr std::string_view kUiFragment = R"(
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
void main() {
    o_color = Laid(v_color * Straight(texture(u_mainTex, v_uv)));
}
)";

// The glyph atlas holds coverage in its red channel.
constexpr std::string_view kTextFragment = R"(
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
void main() {
    o_color = Laid(v_color) * texture(u_mainTex, v_uv).r;
}
)";

constexpr std::string_view kCopyFragment = R"(
in vec2 v_uv;
out vec4 o_color;
void main() {
    o_color = texture(u_mainTex, v_uv);
}
)";

// Pass 0 copies; 1 and 2 weigh the texel 1/2 and the ones `reach` texels either side (edges
// clamped) 1/4 each, vertically and horizontally, in whole bytes rounded half up. Source and
// target have one size, so the fragment's pixel is the source's texel.
constexpr std::string_view kBlurFragment = R"(
out vec4 o_color;
vec4 Bytes(ivec2 p, ivec2 size) {
    return floor(texelFetch(u_mainTex, clamp(p, ivec2(0), size - 1), 0) * 255.0 + 0.5);
}
void main() {
    ivec2 size = textureSize(u_mainTex, 0);
    ivec2 p = ivec2(gl_FragCoord.xy);
    if (u_pass == 0) {
        o_color = texelFetch(u_mainTex, p, 0);
        return;
    }
    ivec2 along = u_pass == 1 ? ivec2(0, u_reach) : ivec2(u_reach, 0);
    vec4 sum = Bytes(p - along, size) + 2.0 * Bytes(p, size) + Bytes(p + along, size);
    o_color = floor((sum + 2.0) / 4.0) / 255.0;
}
)";

constexpr std::string_view kLineFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = Laid(v_color);
}
)";

const char* GlslType(UniformType type) {
    switch (type) {
        case UniformType::Int:
            return "int";
        case UniformType::Float:
            return "float";
        case UniformType::Vec2:
            return "vec2";
        case UniformType::Vec3:
            return "vec3";
        case UniformType::Vec4:
            return "vec4";
        case UniformType::Mat3:
            return "mat3";
        case UniformType::Mat4:
            return "mat4";
        case UniformType::Texture0:
        case UniformType::Texture1:
            return "sampler2D";
    }
    return "float";
}

// What every stage starts with: the version, the features, one precision for both stages (a
// uniform both stages declare must agree) and every uniform of the table.
std::string Head(const ProgramKey& key) {
    std::string out = "#version 300 es\n";
    static constexpr const char* kFeatures[] = {"LAID", "FOG", "REFLECT", "SKIN", "ENCODE"};
    for (int bit = 0; bit < 5; ++bit)
        if (key.features & (1u << bit)) out += std::string("#define ") + kFeatures[bit] + " 1\n";
    if (key.kind == MaterialKind::Lit || key.kind == MaterialKind::Water) out += "#define LIT 1\n";
    if (key.kind == MaterialKind::Water) out += "#define WAVE 1\n";
    out += "precision highp float;\nprecision highp int;\n";
    for (const UniformRow& row : kUniformRows) {
        out += std::string("uniform ") + GlslType(row.type) + " " + row.name;
        if (row.elements > 1) out += "[" + std::to_string(row.elements) + "]";
        out += ";\n";
    }
    return out;
}

// A triangle over the whole target, from the vertex's index alone.
constexpr std::string_view kResolveVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Each texel as bytes, straight: (c x 255 + a / 2) / a in whole numbers (a clear texel black), as
// the CPU divides them. In floats: the quotient of whole numbers below 2^16 by one below 256 is
// never within a rounding of the next whole number unless it is one, so its floor is exact.
constexpr std::string_view kResolveFragment = R"(
out vec4 o_color;
void main() {
    vec4 c = floor(texelFetch(u_mainTex, ivec2(gl_FragCoord.xy), 0) * 255.0 + 0.5);
    float a = c.a;
    vec3 rgb = a == 0.0 ? vec3(0.0) : a == 255.0 ? c.rgb : min(vec3(255.0), floor((c.rgb * 255.0 + floor(a / 2.0)) / a));
#ifdef OPAQUE
    a = 255.0;
#endif
    o_color = vec4(rgb, a) / 255.0;
}
)";

}  // namespace

GlProgramText ResolveProgramText(bool opaque) {
    const std::string head = Head({MaterialKind::Copy, 0}) + (opaque ? "#define OPAQUE 1\n" : "");
    return {head + std::string(kResolveVertex), head + std::string(kResolveFragment)};
}

GlProgramSource ProgramSourceOf(MaterialKind kind) {
    switch (kind) {
        case MaterialKind::Lit:
        case MaterialKind::Unlit:
        case MaterialKind::Particle:
        case MaterialKind::Mirror:
        case MaterialKind::Water:
            return {kMeshVertex, kMeshFragment};
        case MaterialKind::Ui:
        case MaterialKind::Overlay:
            return {kPlacedVertex, kUiFragment};
        case MaterialKind::Text:
            return {kPlacedVertex, kTextFragment};
        case MaterialKind::Copy:
            return {kPlacedVertex, kCopyFragment};
        case MaterialKind::Blur:
            return {kPlacedVertex, kBlurFragment};
        case MaterialKind::Line:
            return {kPlacedVertex, kLineFragment};
        case MaterialKind::Hologram:
        case MaterialKind::ShadowCaster:
        case MaterialKind::Projector:
        case MaterialKind::Depth:
            return EffectProgramSourceOf(kind);
    }
    return {};
}

GlProgramText ProgramTextOf(const ProgramKey& key) {
    const std::string head = Head(key);
    const GlProgramSource source = ProgramSourceOf(key.kind);
    GlProgramText text;
    text.vertex = head + std::string(kSkinHead) + std::string(source.vertex);
    text.fragment = head + std::string(kColourHelpers) + std::string(source.fragment);
    return text;
}

std::string ProgramNameOf(const ProgramKey& key) {
    std::string name = MaterialKindName(key.kind);
    static constexpr const char* kFeatures[] = {"laid", "fog", "reflect", "skin", "encode"};
    for (int bit = 0; bit < 5; ++bit)
        if (key.features & (1u << bit)) name += std::string("+") + kFeatures[bit];
    return name;
}

}  // namespace engine
