#pragma once
#include <string>
#include <string_view>

namespace engine {

class Material;

// What a material draws as: each kind is one GLSL ES 3.00 program of the engine (docs/shaders.md
// lists them with the properties they read). A material names a shader; the shader's name picks
// the kind: names set with SetMaterialKind first, then the built-in rules (a mesh's shader named
// "Unlit/..." is unlit, any other lit; canvas graphics draw as UI, texts as text).
enum class MaterialKind {
    Lit,       // meshes: "_Color" x "_MainTex" x (ambient + directional and point Lambert light), per vertex
    Unlit,     // meshes: "_Color" x "_MainTex"
    Ui,        // canvas graphics: texture x vertex colour x tint, alpha x the groups' alpha
    Text,      // canvas texts: glyph coverage from the glyph atlas x colour
    Copy,      // draw commands: a texture copied (blits) or laid over (drawn textures, quads)
    Blur,      // blits through a three-pass separable blur: 0 copies, 1 vertical, 2 horizontal
    Line,      // debug lines in their colours
    Particle,  // particles' billboards and trails' ribbons: "_Color" x "_MainTex" x their colour, laid over
    // Effects (GlEffectShaders.cpp).
    Hologram,      // a renderer's further material: a see-through tint with a rim and scan lines, laid over
    Overlay,       // canvas graphics of "UI/Overlay": drawn as UI after everything else their camera draws
    ShadowCaster,  // "Hidden/ShadowCasterReplace": every fragment white (a shadow camera's casters)
    Projector,     // "Projector/Shadow": a projector's shadow texture darkening the receivers under it
    Depth,         // "Hidden/Depth": the fragment's depth from near (black) to far (white)
    Mirror,        // meshes: "_ReflectionTex" at each pixel's place on the screen over "_Color" (unlit)
    Water,         // meshes: lit, the vertices raised by the "_Wave..." waves, "_ReflectionTex" mixed in
};

// The shaders whose meshes draw as a mirror and as water (besides any SetMaterialKind names).
inline constexpr const char* kMirrorShaderName = "FX/MirrorReflection";
inline constexpr const char* kWaterShaderName = "FX/Water";
// The particles' shaders: laid over, and added (the "queue" blend of its materials adds).
inline constexpr const char* kAlphaParticleShaderName = "Particles/Alpha Blended";
inline constexpr const char* kAdditiveParticleShaderName = "Particles/Additive";

// The program's name, as logs and docs/shaders.md give it ("lit", "unlit", ...).
const char* MaterialKindName(MaterialKind kind);

// Draws materials whose shader has that name as the kind (content shaders the engine has a program
// for, such as a blur); a later call for the name replaces the kind.
void SetMaterialKind(const std::string& shader, MaterialKind kind);
// The kind set for the shader's name, if any.
bool FindMaterialKind(std::string_view shader, MaterialKind& kind);

// The kind a renderer's mesh draws with: a set one for its shader when it is a mesh kind (lit,
// unlit, hologram, shadow caster, depth), else mirror and water for their shaders' names, unlit
// for "Unlit/..." and lit otherwise (no
// material: lit).
MaterialKind MeshKindOf(const Material* material);
// The same for a shader's name.
MaterialKind MeshKindOf(std::string_view shader);

}  // namespace engine
