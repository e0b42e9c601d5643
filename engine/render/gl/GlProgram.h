#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/render/RenderBackend.h"
#include "engine/render/ShaderUniforms.h"

namespace engine {

// The vertex attributes every program takes, by location.
enum GlAttribute : unsigned {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribUv = 2,
    kAttribColor = 3,
    kAttribJoints = 4,   // a skinned vertex's four joints
    kAttribWeights = 5,  // and their weights
};

// A linked GLSL ES 3.00 program with the locations of the engine's uniforms (ShaderUniforms.h)
// and its textures bound to their units. Needs the current context.
class GlProgram {
  public:
    GlProgram() = default;
    // Compiles and links. A failure is logged with the program's name and the driver's log, and
    // gives an empty program, whose draws are skipped.
    static GlProgram Build(const std::string& name, std::string_view vertex, std::string_view fragment);

    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    bool Ok() const { return id_ != 0; }
    unsigned Id() const { return id_; }
    const std::string& Name() const { return name_; }
    // The uniform's location (-1 when the program has none).
    int Location(Uniform u) const { return locations_[size_t(u)]; }

  private:
    unsigned id_ = 0;
    std::string name_;
    std::array<int, kUniformCount> locations_ = [] {
        std::array<int, kUniformCount> none{};
        none.fill(-1);
        return none;
    }();
};

// The sources of a material kind's program with its features: the table's uniform declarations
// and the features' definitions before the kind's GLSL (GlShaders.cpp, GlEffectShaders.cpp).
struct GlProgramText {
    std::string vertex;
    std::string fragment;
};
GlProgramText ProgramTextOf(const ProgramKey& key);
// The program that turns a target's premultiplied pixels into the straight colour its CPU pixels
// hold (opaque: with alpha 255), in the CPU's integer rounding, before they are read back.
GlProgramText ResolveProgramText(bool opaque);
// The program's name in logs: the kind's, with its features ("lit+laid+fog").
std::string ProgramNameOf(const ProgramKey& key);

// The GLSL of a kind's stages, after the declarations.
struct GlProgramSource {
    std::string_view vertex;
    std::string_view fragment;
};
GlProgramSource ProgramSourceOf(MaterialKind kind);
// Those of the effect kinds (hologram, shadow caster, projector, depth).
GlProgramSource EffectProgramSourceOf(MaterialKind kind);

}  // namespace engine
