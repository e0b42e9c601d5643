// The GLSL ES 3.00 programs of the effect kinds (docs/shaders.md): the hologram laid over a
// renderer's mesh, the shadow caster and depth replacements, and the projector's shadow. Their
// meshes come in object space through the object-to-clip matrix, as the mesh kinds' do, a skinned
// one moved by its joints first (SkinMatrix), so each pass sees the pose the colour pass drew.
#include "engine/render/gl/GlProgram.h"

namespace engine {
namespace {

// World position and normal for a shading that depends on the way to the eye.
constexpr std::string_view kHologramVertex = R"(
in vec4 a_position;
in vec3 a_normal;
out vec3 v_world;
out vec3 v_normal;
void main() {
    mat4 skin = SkinMatrix();
    vec4 position = skin * a_position;
    gl_Position = u_objectToClip * position;
    v_world = (u_objectToWorld * position).xyz;
    v_normal = u_objectToWorldNormal * (mat3(skin) * a_normal);
}
)";

// A see-through tint, a rim that grows where the surface turns away from the eye (1 - |n.v|)
// raised to the rim power, and bands along the world's height every `scanSpacing` whose upper
// half is dimmed by `scanStrength`; laid over premultiplied.
// u_eye: w 1, the eye's position; w 0, the way towards the eye.
constexpr std::string_view kHologramFragment = R"(
in vec3 v_world;
in vec3 v_normal;
out vec4 o_color;
void main() {
    float size = length(v_normal);
    vec3 n = size > 1e-5 ? v_normal / size : vec3(0.0);
    vec3 toEye = u_eye.w > 0.5 ? normalize(u_eye.xyz - v_world) : u_eye.xyz;
    float rim = pow(clamp(1.0 - abs(dot(n, toEye)), 0.0, 1.0), max(u_rimPower, 1e-3));
    float scan = 1.0;
    if (u_scanSpacing > 0.0 && fract(v_world.y / u_scanSpacing) >= 0.5) scan = 1.0 - clamp(u_scanStrength, 0.0, 1.0);
    vec4 c = Laid(u_color) + Laid(vec4(u_rimColor.rgb, u_rimColor.a * rim));
    o_color = clamp(c, 0.0, 1.0) * scan;
}
)";

constexpr std::string_view kPositionVertex = R"(
in vec4 a_position;
out float v_depth;
void main() {
    vec4 position = SkinMatrix() * a_position;
    gl_Position = u_objectToClip * position;
    v_depth = -(u_objectToView * position).z;
}
)";

// Whatever the caster's own colour: coverage, for the projector to read from the red channel.
constexpr std::string_view kShadowCasterFragment = R"(
out vec4 o_color;
void main() {
    o_color = vec4(1.0);
}
)";

// The depth from the near plane (0) to the far one (1, u_clipRange: near, far): grey, or for the
// camera's depth texture 16 bits in red (high byte) and green (low byte).
constexpr std::string_view kDepthFragment = R"(
in float v_depth;
out vec4 o_color;
void main() {
    float span = u_clipRange.y - u_clipRange.x;
    float d = span > 0.0 ? clamp((v_depth - u_clipRange.x) / span, 0.0, 1.0) : 0.0;
#ifdef ENCODE
    float v = floor(d * 65535.0 + 0.5);
    float high = floor(v / 256.0);
    o_color = vec4(high / 255.0, (v - high * 256.0) / 255.0, 0.0, 1.0);
#else
    o_color = vec4(vec3(d), 1.0);
#endif
}
)";

// The receiver's position in the projector's clip space.
constexpr std::string_view kProjectorVertex = R"(
in vec4 a_position;
out vec4 v_projected;
void main() {
    vec4 position = SkinMatrix() * a_position;
    gl_Position = u_objectToClip * position;
    v_projected = u_objectToProjector * position;
}
)";

// Inside the sides of the projector's frustum, from its near plane on (no far limit: a shadow
// camera fitted to the casters ends its view at their feet, where the ground is), the shadow
// texture's coverage (its red channel, the texel weighed 4 and the four `blurWidth` texels away 1
// each) darkens the colour below by `factor` x coverage; elsewhere the colour stays. The result
// multiplies what is there (the blend is DST x SRC).
constexpr std::string_view kProjectorFragment = R"(
in vec4 v_projected;
out vec4 o_color;
void main() {
    float shade = 1.0;
    if (v_projected.w > 0.0) {
        vec3 p = v_projected.xyz / v_projected.w;
        if (p.z >= -1.0 && all(lessThanEqual(abs(p.xy), vec2(1.0)))) {
            // The texture's rows run from its top: the projector's up is t 0.
            vec2 uv = vec2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5);
            vec2 step = max(u_blurWidth, 0.0) / vec2(textureSize(u_mainTex, 0));
            float c = 4.0 * texture(u_mainTex, uv).r + texture(u_mainTex, uv + vec2(step.x, 0.0)).r +
                      texture(u_mainTex, uv - vec2(step.x, 0.0)).r + texture(u_mainTex, uv + vec2(0.0, step.y)).r +
                      texture(u_mainTex, uv - vec2(0.0, step.y)).r;
            shade = 1.0 - clamp(u_factor, 0.0, 1.0) * clamp(c / 8.0, 0.0, 1.0);
        }
    }
    o_color = vec4(vec3(shade), 1.0);
}
)";

}  // namespace

GlProgramSource EffectProgramSourceOf(MaterialKind kind) {
    switch (kind) {
        case MaterialKind::Hologram:
            return {kHologramVertex, kHologramFragment};
        case MaterialKind::ShadowCaster:
            return {kPositionVertex, kShadowCasterFragment};
        case MaterialKind::Depth:
            return {kPositionVertex, kDepthFragment};
        case MaterialKind::Projector:
            return {kProjectorVertex, kProjectorFragment};
        default:
            return {};
    }
}

}  // namespace engine
