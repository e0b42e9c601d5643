/*
 * Turns a pair of GLSL sources into a linked program that owns its GL object. Build() compiles
 * both stages, fixes the attribute locations, links, then looks up each uniform of the table and
 * points the samplers at their texture units. A failure at any stage is logged and yields a
 * program with id 0. The GL calls, deletion included, act on the calling thread's current context.
 */
#include "engine/render/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Gives the driver's log as a single line: "a\nb\n" becomes "a b". Call it before the object is
// deleted, as the log goes with it.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that an object without a log still reads as an empty string.
    std::vector<char> text(size_t(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    else
        glGetShaderInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    std::string log(text.data());
    while (!log.empty() && (log.back() == '\n' || log.back() == ' '))
        log.pop_back();
    for (char& c : log)
        if (c == '\n') c = ' ';
    return log.empty() ? std::string("no log") : log;
}

GLuint Compile(GLenum stage, std::string_view source, const std::string& name, const char* what) {
    const GLuint shader = glCreateShader(stage);
    if (!shader) return 0;
    const char* text = source.data();
    // The length is passed because a string_view need not end in a null character.
    const GLint length = GLint(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("[Render] the " + std::string(what) + " shader of the program \"" + name +
                   "\" does not compile: " + InfoLog(shader, false) + "; its draws are skipped");
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram GlProgram::Build(const std::string& name, std::string_view vertex, std::string_view fragment) {
    GlProgram out;
    out.name_ = name;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, "vertex");
    // The fragment stage is not tried once the vertex stage failed, so a broken program logs one
    // compile error.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, name, "fragment") : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return out;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations bound here take effect at the link, so they must come before it. Sharing them lets
    // one vertex array serve different programs; a name the program lacks is ignored.
    glBindAttribLocation(program, kAttribPosition, "a_position");
    glBindAttribLocation(program, kAttribNormal, "a_normal");
    glBindAttribLocation(program, kAttribUv, "a_uv");
    glBindAttribLocation(program, kAttribColor, "a_color");
    glBindAttribLocation(program, kAttribJoints, "a_joints");
    glBindAttribLocation(program, kAttribWeights, "a_weights");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("[Render] the program \"" + name + "\" does not link: " + InfoLog(program, true) +
                   "; its draws are skipped");
        glDeleteProgram(program);
        return out;
    }
    out.id_ = program;
    // glUniform1i writes to the program in use, so this one is made current first, and it stays in
    // use after Build() returns.
    glUseProgram(program);
    for (int u = 0; u < kUniformCount; ++u) {
        const UniformRow& row = kUniformRows[u];
        // Gives -1 for a uniform the linked program does not use, even if its source declares it.
        out.locations_[size_t(u)] = glGetUniformLocation(program, row.name);
        // Textures are read from their type's unit.
        if (out.locations_[size_t(u)] >= 0 &&
            (row.type == UniformType::Texture0 || row.type == UniformType::Texture1))
            glUniform1i(out.locations_[size_t(u)], row.type == UniformType::Texture1 ? 1 : 0);
    }
    return out;
}

// The source's id becomes 0, so its destructor does not delete the program that moved here.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), name_(std::move(other.name_)), locations_(other.locations_) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this test, a self-move would delete the program and keep its dead id.
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        name_ = std::move(other.name_);
        locations_ = other.locations_;
    }
    return *this;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

}  // namespace engine
