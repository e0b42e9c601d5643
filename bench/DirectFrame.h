/*
 * Records a frame's targets, clears and draw lists in order, then replays them from a list of
 * steps worked out in advance. The capture keeps one event sequence, with the draw lists beside it
 * and referred to by index. DirectFrame's constructor makes the targets and vertex arrays, plans
 * two rounds of steps from the events and runs the first, which leaves the GL state that the
 * second round counts on; Draw repeats the second. The steps point into the capture's uniform
 * values, so the capture must outlive the DirectFrame and stay unchanged. Construction, drawing
 * and destruction all need the same GL context current.
 */
#pragma once
// The anchor of RenderBench: a frame drawn by a minimal program of raw OpenGL ES calls that knows
// the frame beforehand. The engine's passes build the frame once into a capture (FrameCapture: the
// targets, clears and draws, with their geometry and values, as the GPU's backend would be given
// them), and DirectFrame draws the same draws with the same programs' GLSL and the same textures:
// everything made once (programs, textures with their mip levels, framebuffers, every mesh's and
// every list's geometry in static buffers, the samplers), and per frame only what a frame must do:
// bind, set the state and the uniforms that change from draw to draw, draw, and read the screen
// back. What the engine spends beyond it is what its frame costs.
#include <GLES3/gl3.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlProgram.h"

namespace direct_frame {

using namespace engine;

// What the passes hand a GPU for one frame, kept.
class FrameCapture final : public RenderBackend {
  public:
    // One entry of the frame's sequence; kind tells which of the other fields mean anything. The
    // target is a borrowed pointer, and list is an index because the vector of lists may move its
    // elements as it grows.
    struct Event {
        enum Kind { Begin, Clear, Draws } kind = Begin;
        Texture* target = nullptr;
        TargetStart start;
        GpuClear clear;
        size_t list = 0;
    };
    std::vector<Event> events;
    std::vector<DrawList> lists;
    std::map<uint64_t, MeshGeometry> meshes;

    bool Ready() override { return true; }
    bool Builds(const ProgramKey&) override { return true; }
    bool BeginTarget(Texture& target, TargetStart start) override {
        Event e;
        e.target = &target;
        e.start = start;
        events.push_back(e);
        return true;
    }
    void Clear(const GpuClear& clear) override {
        Event e;
        e.kind = Event::Clear;
        e.clear = clear;
        events.push_back(e);
    }
    // The list is stored by value, so the replay doesn't depend on what the caller does with its
    // own list afterwards.
    void Submit(const DrawList& list) override {
        lists.push_back(list);
        Event e;
        e.kind = Event::Draws;
        e.list = lists.size() - 1;
        events.push_back(e);
    }
    void EndPass() override {}
    // A second upload under the same id replaces the first, so the replay sees the last geometry
    // given. Releases are ignored, which keeps a mesh available to DirectFrame after the passes
    // have let it go.
    void UploadMesh(uint64_t id, const MeshGeometry& geometry) override { meshes[id] = geometry; }
    void ReleaseMesh(uint64_t) override {}
    size_t TextureCount() const override { return 0; }
    void FetchPixels(Texture&) override {}
};

class DirectFrame {
  public:
    // Makes everything the frame draws with; `screen` is the target whose pixels are read back.
    DirectFrame(const FrameCapture& frame, const Texture* screen) : frame_(frame) {
        // Targets come first because Plan looks up their framebuffers, and because TextureOf must
        // find a texture among them when one pass samples what another has drawn.
        for (const FrameCapture::Event& e : frame.events)
            if (e.kind == FrameCapture::Event::Begin) MakeTarget(*e.target);
        for (const auto& [id, g] : frame.meshes)
            meshes_[id] =
                Vao(g.vertices.data(), g.vertices.size() * sizeof(MeshVertex), g.indices, &g.skin, false);
        // lists_ runs parallel to the capture's lists, so an event's list index picks both the
        // draws and their vertex arrays.
        for (const DrawList& list : frame.lists)
            lists_.push_back({Vao(list.placed.data(), list.placed.size() * sizeof(PlacedVertex),
                                  list.placedIndices, nullptr, true),
                              Vao(list.stream.data(), list.stream.size() * sizeof(MeshVertex),
                                  list.streamIndices, nullptr, false)});
        Plan();
        // at() throws if the screen is not a target the capture began. With no screen, screen_
        // keeps its zero size and the read-back asks for no pixels.
        if (screen) screen_ = targets_.at(const_cast<Texture*>(screen));
        pixels.resize(size_t(screen_.width) * size_t(screen_.height) * 4);
        // The first frame gives every program all its values; later ones change what changes.
        Run(warm_);
    }

    ~DirectFrame() {
        for (auto& [key, p] : programs_)
            glDeleteProgram(p.id);
        for (auto& [t, g] : textures_)
            glDeleteTextures(1, &g);
        for (auto& [t, g] : targets_) {
            glDeleteFramebuffers(1, &g.framebuffer);
            glDeleteRenderbuffers(1, &g.depth);
        }
        for (auto& [key, s] : samplers_)
            glDeleteSamplers(1, &s);
        for (GLuint b : buffers_)
            glDeleteBuffers(1, &b);
        for (GLuint v : vaos_)
            glDeleteVertexArrays(1, &v);
    }

    // One frame: every event of the capture, then the screen read back.
    void Draw() { Run(steps_); }

    std::vector<uint8_t> pixels;  // the screen, premultiplied (opaque), rows from the top

  private:
    struct Step;
    // Carries out the steps in order. Reading the pixels into client memory at the end makes the
    // call wait for the GPU, so the time of a frame includes its drawing.
    void Run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            switch (s.kind) {
                case Step::Bind:
                    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
                    // The mask is zero when the target was already begun in this frame, so a later
                    // pass draws over the earlier one's result.
                    if (s.clearMask) {
                        // glClear obeys the scissor box and the write masks, which still hold the
                        // last draw's values. Without these resets only part of the target, or
                        // some of its channels, would be cleared.
                        glDisable(GL_SCISSOR_TEST);
                        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                        glDepthMask(GL_TRUE);
                        glStencilMask(0xFF);
                        glClearColor(0, 0, 0, 1);
                        glClear(s.clearMask);
                    }
                    break;
                case Step::Clear:
                    // This clear is limited to its box through the scissor test. The masks are
                    // opened for the same reason as above, and the next draw sends its whole state
                    // again.
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(s.box[0], s.box[1], s.box[2], s.box[3]);
                    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                    glDepthMask(GL_TRUE);
                    glStencilMask(0xFF);
                    glClearColor(s.colour[0], s.colour[1], s.colour[2], s.colour[3]);
                    glClear(s.clearMask);
                    break;
                case Step::Draw:
                    DrawOne(s);
                    break;
            }
        }
        // The last target bound need not be the screen, so the screen is bound for reading here.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer);
        // A row of RGBA bytes is width * 4 long, already a multiple of four, so no padding is
        // added and the rows fill pixels exactly.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, screen_.width, screen_.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }

    // A linked program and its uniform locations, indexed by uniform id; -1 marks a uniform the
    // program doesn't use.
    struct Program {
        GLuint id = 0;
        std::array<GLint, kUniformCount> at{};
    };
    struct Target {
        GLuint texture = 0, framebuffer = 0, depth = 0;
        int width = 0, height = 0;
    };
    // The two vertex arrays of one draw list; a zero means the list had no vertices of that
    // layout.
    struct Geometry {
        GLuint placed = 0, stream = 0;
    };
    // A uniform to send before a draw. The values point into the capture's list and are not
    // copied.
    struct UniformSet {
        GLint location;
        UniformType type;
        GLsizei count;
        const float* values;
    };
    // A step of the frame; a draw's state changes and uniforms are those that differ from the
    // draw before it.
    struct Step {
        enum Kind { Bind, Clear, Draw } kind = Draw;
        GLuint framebuffer = 0;
        GLbitfield clearMask = 0;
        GLint box[4] = {};
        float colour[4] = {};
        // A draw.
        GLuint program = 0, vao = 0;
        GLenum mode = GL_TRIANGLES;
        GLsizei count = 0;
        // In bytes from the start of the index buffer, as glDrawElements takes it.
        size_t offset = 0;
        // A zero texture name means the draw has nothing for that unit, whose binding is then left
        // alone.
        GLuint textures[2] = {}, samplers[2] = {};
        bool setProgram = false, setVao = false, setState = false;
        GpuDraw state;
        std::vector<UniformSet> uniforms;
    };

    static GLuint Shader(GLenum stage, const std::string& text) {
        GLuint s = glCreateShader(stage);
        const char* source = text.c_str();
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    }

    // Builds a program on first use and returns the stored one afterwards. The reference stays
    // valid as more programs are added, since a std::map doesn't move its elements.
    const Program& ProgramOf(const ProgramKey& key) {
        auto [it, added] = programs_.try_emplace(key);
        if (!added) return it->second;
        const GlProgramText text = ProgramTextOf(key);
        Program& p = it->second;
        p.id = glCreateProgram();
        const GLuint vs = Shader(GL_VERTEX_SHADER, text.vertex),
                     fs = Shader(GL_FRAGMENT_SHADER, text.fragment);
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        // The order of the names fixes the locations: position 0, normal 1, uv 2, colour 3, joints
        // 4, weights 5. Vao fills the same numbers, so one vertex array works with any of the
        // programs. The bindings take effect at linking, so they must come before it.
        const char* attributes[] = {"a_position", "a_normal", "a_uv", "a_color", "a_joints", "a_weights"};
        for (GLuint a = 0; a < 6; ++a)
            glBindAttribLocation(p.id, a, attributes[a]);
        glLinkProgram(p.id);
        // A shader still attached is only marked for deletion here; GL frees it when the program
        // goes.
        glDeleteShader(vs);
        glDeleteShader(fs);
        // glUniform1i writes to the current program, so it must be in use before the sampler is
        // set. Unit 0 needs no call because uniforms start at zero after linking.
        glUseProgram(p.id);
        for (int u = 0; u < kUniformCount; ++u) {
            p.at[size_t(u)] = glGetUniformLocation(p.id, kUniformRows[u].name);
            if (kUniformRows[u].type == UniformType::Texture1) glUniform1i(p.at[size_t(u)], 1);
        }
        return p;
    }

    void MakeTarget(Texture& t) {
        // A target may begin several times in a frame but gets one set of GL objects.
        if (targets_.count(&t)) return;
        Target& g = targets_[&t];
        g.width = t.Width(), g.height = t.Height();
        glGenTextures(1, &g.texture);
        glBindTexture(GL_TEXTURE_2D, g.texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, g.width, g.height);
        glGenRenderbuffers(1, &g.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
        // One packed buffer serves both depth and stencil, as the combined attachment below
        // expects.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, g.width, g.height);
        glGenFramebuffers(1, &g.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    }

    // A texture the frame samples: its pixels premultiplied, its mip levels made by the GPU.
    GLuint TextureOf(const Texture* t) {
        // A draw without a texture samples white, so the shader still has a bound texture to read.
        if (!t) t = Texture::White().get();
        // A texture that is also a target is sampled from the framebuffer's own colour texture, so
        // it shows what this frame drew there and not the pixels held by the Texture.
        if (auto it = targets_.find(const_cast<Texture*>(t)); it != targets_.end()) return it->second.texture;
        auto [it, added] = textures_.try_emplace(t, 0);
        if (!added) return it->second;
        std::vector<uint8_t> rgba;
        // Adding 127 before dividing by 255 rounds to the nearest byte: a channel of 200 with
        // alpha 128 gives 25600, then 25727 / 255 = 100. Alpha goes in as 255 * a, so it comes out
        // unchanged.
        for (const Color32& c : t->GetPixels32())
            for (uint32_t v :
                 {uint32_t(c.r * c.a), uint32_t(c.g * c.a), uint32_t(c.b * c.a), uint32_t(255 * c.a)})
                rgba.push_back(uint8_t((v + 127) / 255));
        glGenTextures(1, &it->second);
        glBindTexture(GL_TEXTURE_2D, it->second);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        // Without further levels the maximum level is set to 0, so GL treats the texture as
        // complete with its base image alone. This belongs to the texture and can't be set on a
        // sampler.
        if (t->mipmapCount > 1)
            glGenerateMipmap(GL_TEXTURE_2D);
        else
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        return it->second;
    }

    // Finds or makes a sampler for a texture's filter and wrap modes. Textures with equal settings
    // share one, as the key holds the settings and not the texture. Unit 1 ignores the texture's
    // own modes and is linear, clamped and without mip levels; a missing texture gets the same.
    GLuint SamplerOf(const Texture* t, int unit) {
        const bool linear = unit == 1 || !t || t->filterMode != FilterMode::Point;
        const bool mips = unit == 0 && t && t->mipmapCount > 1;
        const WrapMode wrap = unit == 1 || !t ? WrapMode::Clamp : t->wrapMode;
        const FilterMode filter = t && unit == 0 ? t->filterMode : FilterMode::Bilinear;
        auto [it, added] = samplers_.try_emplace({linear, mips, int(wrap), int(filter)}, 0);
        if (!added) return it->second;
        glGenSamplers(1, &it->second);
        const GLint w = wrap == WrapMode::Repeat  ? GL_REPEAT
                        : wrap == WrapMode::Clamp ? GL_CLAMP_TO_EDGE
                                                  : GL_MIRRORED_REPEAT;
        GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
        // With mip levels, Point takes the nearest texel of the nearest level, Bilinear blends
        // within the nearest level, and the remaining mode blends between two levels as well.
        // Magnification has no levels, so it needs just linear or nearest.
        if (mips)
            minFilter = filter == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
                        : filter == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                         : GL_LINEAR_MIPMAP_LINEAR;
        glSamplerParameteri(it->second, GL_TEXTURE_MIN_FILTER, minFilter);
        glSamplerParameteri(it->second, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(it->second, GL_TEXTURE_WRAP_S, w);
        glSamplerParameteri(it->second, GL_TEXTURE_WRAP_T, w);
        return it->second;
    }

    // Static buffers of one layout (placed: clip space; else the mesh layout, skinned when given).
    GLuint Vao(const void* vertices, size_t bytes, const std::vector<uint32_t>& indices,
               const std::vector<SkinVertex>* skin, bool placed) {
        // An empty layout gets the name 0 and no buffers, as when a list has placed vertices but
        // no stream.
        if (!bytes) return 0;
        GLuint vao = 0, buffers[3] = {};
        glGenVertexArrays(1, &vao);
        // The vertex array must be bound first, because it records the index buffer binding and,
        // for each attribute, the array buffer bound when its pointer is set.
        glBindVertexArray(vao);
        glGenBuffers(3, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), vertices, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        // Indices are 32 bits wide, hence the 4 here and in Plan's offsets, and GL_UNSIGNED_INT in
        // the draw.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
        auto attribute = [](GLuint at, GLint size, GLsizei stride, size_t offset) {
            glEnableVertexAttribArray(at);
            glVertexAttribPointer(at, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset));
        };
        // Placed vertices carry a four-part position and no normal, so location 1 stays disabled
        // for them. Offset 0 relies on the position being the first member of either vertex type.
        if (placed) {
            attribute(0, 4, sizeof(PlacedVertex), 0);
            attribute(2, 2, sizeof(PlacedVertex), offsetof(PlacedVertex, u));
            attribute(3, 4, sizeof(PlacedVertex), offsetof(PlacedVertex, r));
        } else {
            attribute(0, 3, sizeof(MeshVertex), 0);
            attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, nx));
            attribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, u));
            attribute(3, 4, sizeof(MeshVertex), offsetof(MeshVertex, r));
        }
        // Skin data sits in a buffer of its own, so that buffer must be bound before attributes 4
        // and 5 are pointed at it.
        if (skin && !skin->empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(skin->size() * sizeof(SkinVertex)), skin->data(),
                         GL_STATIC_DRAW);
            attribute(4, 4, sizeof(SkinVertex), 0);
            attribute(5, 4, sizeof(SkinVertex), offsetof(SkinVertex, weights));
        }
        // Unbinding keeps later index buffer bindings from changing this vertex array.
        glBindVertexArray(0);
        vaos_.push_back(vao);
        buffers_.insert(buffers_.end(), buffers, buffers + 3);
        return vao;
    }

    // The steps of a frame, each draw with what differs from the draw before it in the frame as
    // it repeats (the second of two frames walked through).
    void Plan() {
        // The last values sent, by program and location. GL keeps uniforms with their program
        // across program switches, and so does this map. It is not emptied between the rounds: a
        // constant uniform is sent once in the warm-up and not again, while one that goes 1, 2
        // within a frame is sent both times in each round.
        std::map<GLuint, std::map<GLint, std::vector<float>>> held;
        GLuint program = 0, vao = 0;
        bool first = true;
        GpuDraw last;
        for (int round = 0; round < 2; ++round) {
            std::vector<Step>& out = round == 0 ? warm_ : steps_;
            // Each round starts with no program or vertex array assumed, so its first draw sets
            // both.
            program = 0, vao = 0;
            std::map<Texture*, bool> begun;
            for (const FrameCapture::Event& e : frame_.events) {
                Step s;
                if (e.kind == FrameCapture::Event::Begin) {
                    s.kind = Step::Bind;
                    s.framebuffer = targets_.at(e.target).framebuffer;
                    // begun is new for each round, so the first Begin of a target clears depth and
                    // stencil, and colour if asked, while later ones in that frame clear nothing.
                    if (!begun[e.target])
                        s.clearMask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                                      (e.start.black ? GL_COLOR_BUFFER_BIT : 0);
                    begun[e.target] = true;
                    out.push_back(s);
                    // A bind or clear step may change the scissor, the masks and other state
                    // behind the draws' back, so the next draw must send its full state even if it
                    // equals the last one's.
                    first = true;
                    continue;
                }
                if (e.kind == FrameCapture::Event::Clear) {
                    s.kind = Step::Clear;
                    const PixelBox& b = e.clear.box;
                    // The box is stored as two corners, while GL takes an origin and a size: x0 =
                    // 10 and x1 = 50 become x = 10 and width 40.
                    s.box[0] = b.x0, s.box[1] = b.y0, s.box[2] = b.x1 - b.x0, s.box[3] = b.y1 - b.y0;
                    std::memcpy(s.colour, e.clear.rgba, sizeof s.colour);
                    s.clearMask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                                  (e.clear.colour ? GL_COLOR_BUFFER_BIT : 0);
                    out.push_back(s);
                    first = true;
                    continue;
                }
                const DrawList& list = frame_.lists[e.list];
                for (const GpuDraw& d : list.draws) {
                    // Draws that would show nothing are dropped before the tracking below, so
                    // differences are taken from the last draw that is really issued.
                    if (d.scissor.Empty() || !d.count) continue;
                    const Program& p = ProgramOf(d.program);
                    s = Step{};
                    s.program = p.id;
                    // at() throws if a draw names a mesh that was not uploaded to the capture.
                    s.vao = d.source == VertexSource::Mesh     ? meshes_.at(d.mesh)
                            : d.source == VertexSource::Stream ? lists_[e.list].stream
                                                               : lists_[e.list].placed;
                    s.mode = d.primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES;
                    s.count = GLsizei(d.count);
                    // first counts indices and the offset counts bytes: first = 300 gives 1200.
                    s.offset = size_t(d.first) * 4;
                    // Unit 0 is filled for each draw, with white if need be; unit 1 only when the
                    // draw has a second texture.
                    for (int unit = 0; unit < 2; ++unit)
                        if (unit == 0 || d.textures[1]) {
                            s.textures[unit] = TextureOf(d.textures[unit]);
                            s.samplers[unit] = SamplerOf(d.textures[unit], unit);
                        }
                    s.setProgram = program != p.id;
                    s.setVao = vao != s.vao;
                    s.setState = first || !SameState(last, d);
                    s.state = d;
                    program = p.id, vao = s.vao, last = d, first = false;
                    for (uint32_t i = 0; i < d.uniformCount; ++i) {
                        const UniformValue& u = list.uniforms[d.firstUniform + i];
                        const GLint at = p.at[size_t(u.id)];
                        // The program doesn't use this uniform, so there is nowhere to send it.
                        if (at < 0) continue;
                        const UniformRow& row = RowOf(u.id);
                        const float* v = list.values.data() + u.at;
                        // The length in floats, so two 4 x 4 matrices compare 32 values.
                        const size_t n = size_t(u.count) * size_t(FloatsOf(row.type));
                        std::vector<float>& h = held[p.id][at];
                        if (h.size() == n && std::equal(h.begin(), h.end(), v)) continue;
                        h.assign(v, v + n);
                        s.uniforms.push_back({at, row.type, GLsizei(u.count), v});
                    }
                    out.push_back(s);
                }
            }
        }
    }

    // Compares the fields DrawOne sends under setState. A state added there must be added here
    // too, or a draw that differs in it alone would keep the old value. Program, vertex array and
    // uniforms are tracked separately.
    static bool SameState(const GpuDraw& a, const GpuDraw& b) {
        return a.viewport == b.viewport && a.scissor == b.scissor && a.depthTest == b.depthTest &&
               a.depthCompare == b.depthCompare && a.depthWrite == b.depthWrite && a.cull == b.cull &&
               a.frontClockwise == b.frontClockwise && a.blend == b.blend && a.stencil == b.stencil;
    }

    void DrawOne(const Step& s) {
        if (s.setState) {
            const GpuDraw& d = s.state;
            // Both tables are indexed by the enum's numeric value, so their order must follow the
            // order of the enumerators.
            static constexpr GLenum kCompare[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
            static constexpr GLenum kOp[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                             GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
            glViewport(d.viewport.x0, d.viewport.y0, d.viewport.x1 - d.viewport.x0,
                       d.viewport.y1 - d.viewport.y0);
            glEnable(GL_SCISSOR_TEST);
            glScissor(d.scissor.x0, d.scissor.y0, d.scissor.x1 - d.scissor.x0, d.scissor.y1 - d.scissor.y0);
            if (d.depthTest)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
            glDepthFunc(kCompare[int(d.depthCompare)]);
            glDepthMask(d.depthWrite);
            if (d.cull == CullMode::Off)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE), glCullFace(d.cull == CullMode::Front ? GL_FRONT : GL_BACK);
            glFrontFace(d.frontClockwise ? GL_CW : GL_CCW);
            if (d.blend == BlendMode::Off)
                glDisable(GL_BLEND);
            else
                glEnable(GL_BLEND);
            // Colours are premultiplied, so the source is taken whole: 0.5 at alpha 0.5 over 0.8
            // gives 0.5 + 0.8 * 0.5 = 0.9. Multiply scales the target's colour by the source's and
            // leaves its alpha as it was.
            if (d.blend == BlendMode::Over) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            if (d.blend == BlendMode::Add) glBlendFunc(GL_ONE, GL_ONE);
            if (d.blend == BlendMode::Multiply) glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
            // Bit 8 is red, 4 green, 2 blue and 1 alpha, so 15 writes everything, 14 keeps the
            // target's alpha and 0 writes no colour.
            const unsigned m = d.stencil.colorMask;
            glColorMask(m & 8 ? 1 : 0, m & 4 ? 1 : 0, m & 2 ? 1 : 0, m & 1 ? 1 : 0);
            if (d.stencil.test) {
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(kCompare[int(d.stencil.compare)], d.stencil.reference, d.stencil.readMask);
                // The stencil value changes only where both the stencil and depth tests pass.
                glStencilOp(GL_KEEP, GL_KEEP, kOp[int(d.stencil.pass)]);
                glStencilMask(d.stencil.writeMask);
            } else {
                glDisable(GL_STENCIL_TEST);
            }
        }
        // The program must be current before the uniforms, since the glUniform calls write to the
        // program in use.
        if (s.setProgram) glUseProgram(s.program);
        for (const UniformSet& u : s.uniforms) {
            GLint ints[4];
            switch (u.type) {
                case UniformType::Int:
                    // The capture holds all values as floats, so integers are converted back
                    // before they are sent.
                    for (GLsizei k = 0; k < u.count && k < 4; ++k)
                        ints[k] = GLint(u.values[k]);
                    glUniform1iv(u.location, u.count, ints);
                    break;
                case UniformType::Float:
                    glUniform1fv(u.location, u.count, u.values);
                    break;
                case UniformType::Vec2:
                    glUniform2fv(u.location, u.count, u.values);
                    break;
                case UniformType::Vec3:
                    glUniform3fv(u.location, u.count, u.values);
                    break;
                case UniformType::Vec4:
                    glUniform4fv(u.location, u.count, u.values);
                    break;
                case UniformType::Mat3:
                    glUniformMatrix3fv(u.location, u.count, GL_FALSE, u.values);
                    break;
                case UniformType::Mat4:
                    glUniformMatrix4fv(u.location, u.count, GL_FALSE, u.values);
                    break;
                default:
                    break;
            }
        }
        for (int unit = 0; unit < 2; ++unit)
            if (s.textures[unit]) {
                glActiveTexture(GLenum(GL_TEXTURE0 + unit));
                glBindTexture(GL_TEXTURE_2D, s.textures[unit]);
                glBindSampler(GLuint(unit), s.samplers[unit]);
            }
        if (s.setVao) glBindVertexArray(s.vao);
        // The indices come from the buffer recorded in the bound vertex array, so the pointer
        // argument is just a byte offset.
        glDrawElements(s.mode, s.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(s.offset));
    }

    const FrameCapture& frame_;
    std::map<ProgramKey, Program> programs_;
    std::map<const Texture*, GLuint> textures_;
    std::map<Texture*, Target> targets_;
    std::map<std::tuple<bool, bool, int, int>, GLuint> samplers_;
    std::map<uint64_t, GLuint> meshes_;
    std::vector<Geometry> lists_;
    std::vector<GLuint> buffers_, vaos_;
    std::vector<Step> warm_, steps_;
    Target screen_;
};

}  // namespace direct_frame
