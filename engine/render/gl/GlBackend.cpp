/*
 * Draws lists of prepared draws into textures with OpenGL ES 3 and keeps GPU copies of textures,
 * meshes and programs. A pass begins with BeginTarget, which picks the texture that Clear and
 * Submit then work on, and ends with EndPass, which marks the drawn textures as newer on the GPU;
 * FetchPixels brings such pixels back to the CPU. Colours are held premultiplied on the GPU and
 * straight on the CPU, so uploads multiply by alpha and read-backs divide by it. State carries
 * everything shared, including a cache of the pipeline state last set, which code that calls GL
 * directly has to keep true.
 */
#include "engine/render/gl/GlBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {
namespace {

// Multiplies two 0..255 values as fractions of 255, rounding to the nearest: 200 at alpha 128 is
// (25600 + 127) / 255 = 100.
uint8_t Mul(uint32_t c, uint32_t a) {
    return uint8_t((c * a + 127) / 255);
}
// Undoes Mul as far as eight bits allow: 100 at alpha 128 is (25500 + 64) / 128 = 199, where 200
// went in. The cap catches colour greater than its alpha, which additive drawing can leave. An
// alpha of 0 would divide by zero, so the caller handles it first.
uint8_t Div(uint32_t c, uint32_t a) {
    return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
}

// A texture's copy on the GPU, kept by its pixel storage: the CPU writes it holds and, once drawn
// into, its framebuffer with a depth and stencil buffer.
struct GlTexture {
    // Weak, so the copy does not keep the pixels alive. Sweep drops the entry once this expires,
    // and Entry compares it to notice new storage at an old address.
    std::weak_ptr<const void> storage;
    // The texture's PixelWrites count when the two sides last agreed; a different count makes
    // Refresh upload again.
    uint64_t writes = 0;
    bool uploaded = false;
    // True from the first BeginTarget of a pass to EndPass. Meanwhile State::begun points at this
    // entry, so neither Entry nor Sweep may destroy it.
    bool begun = false;
    // Taken from the target's start options; it selects the resolve program, and the CPU fallback
    // in ReadBack then writes alpha as 255.
    bool opaque = false;
    // Whether a pixel drawn into it may be less than opaque (its pixels are then made straight
    // before they are read); a target started black and drawn with opaque clears and with what
    // lays over, adds or writes opaque colour holds opaque pixels only.
    bool seeThrough = true;
    // Above 1, SamplerOf picks a sampler that reads between mip levels.
    int levels = 1;  // the mip levels of the last upload
    int width = 0, height = 0;
    GLenum format = 0;  // its internal format
    GLuint texture = 0, framebuffer = 0, depthStencil = 0;
};

// A mesh's buffers and the vertex array that reads them.
struct GlMesh {
    // skin stays 0 until the mesh is uploaded with skin data.
    GLuint vao = 0, vertices = 0, indices = 0, skin = 0;
};

// Two channels have no format of their own here: UploadLevel expands them to four, so they share
// GL_RGBA8 with four channels.
GLenum FormatOf(int channels) {
    return channels == 1 ? GL_R8 : channels == 3 ? GL_RGB8 : GL_RGBA8;
}

// The enum's value is the index, so the table has to stay in the order of CompareFunction.
GLenum CompareOf(CompareFunction f) {
    static constexpr GLenum kCompare[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                          GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return kCompare[int(f)];
}

// Indexed by the enum's value like CompareOf. GL_INCR and GL_DECR stop at the ends of the stencil
// range, while the WRAP pair goes round, from 255 to 0 or back.
GLenum OperationOf(StencilOperation op) {
    static constexpr GLenum kOp[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                     GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return kOp[int(op)];
}

// Tells Submit whether an unblended draw leaves alpha at 1. The default of false is the careful
// answer: it only marks the target as possibly see-through, which costs a conversion at read-back,
// while a wrong true would hand premultiplied colours to the CPU.
bool WritesOpaque(const ProgramKey& p) {
    switch (p.kind) {
        case MaterialKind::Lit:
        case MaterialKind::Unlit:
        case MaterialKind::Particle:
        case MaterialKind::Mirror:
        case MaterialKind::Water:
            return !(p.features & kProgramLaid);
        case MaterialKind::ShadowCaster:
        case MaterialKind::Depth:
            return true;
        default:
            return false;
    }
}

// The pipeline state last set, so that a draw changes only what differs from the one before.
struct GlStateCache {
    // False makes Apply set every state again. It does not cover program and vao, which Submit
    // compares by themselves, so code that binds another program or vertex array has to update
    // those two fields as well.
    bool known = false;
    GLuint program = 0, vao = 0;
    PixelBox viewport, scissor;
    bool depthTest = false, depthWrite = false;
    CompareFunction depthCompare = CompareFunction::Less;
    CullMode cull = CullMode::Off;
    bool frontClockwise = false;
    BlendMode blend = BlendMode::Off;
    StencilState stencil;
};

}  // namespace

struct GlBackend::State {
    bool made = false;
    GLint maxTextureSize = 0;
    // Keyed by the address of the pixel storage. Begun::entry and targetEntry point into this map,
    // which works because an unordered_map does not move its elements when it grows.
    std::unordered_map<const void*, GlTexture> textures;
    // An empty optional means not tried yet. A failed build stays in its slot, so it is not tried
    // again on each draw.
    std::map<ProgramKey, std::optional<GlProgram>> programs;  // built on first use
    // The values each program's uniforms were last given.
    std::map<GLuint, std::vector<std::vector<float>>> lastValues;
    std::unordered_map<uint64_t, GlMesh> meshes;
    GLuint white = 0;
    GLuint samplers[2][3] = {};     // [linear][wrap]
    GLuint mipSamplers[3][3] = {};  // [filter mode][wrap], for textures with mip levels
    GLuint placedVao = 0, placedBuffer = 0, placedIndexBuffer = 0;
    GLuint streamVao = 0, streamBuffer = 0, streamIndexBuffer = 0;
    // Read-backs: the straight pixels of a target drawn here first (a texture and framebuffer of
    // the largest size asked for yet), by a program per opacity, from no vertex buffer.
    std::optional<GlProgram> resolvePrograms[2];
    GLuint resolveTexture = 0, resolveFramebuffer = 0, emptyVao = 0;
    // These only grow, so targets of mixed sizes share one texture without reallocating it each
    // time.
    int resolveWidth = 0, resolveHeight = 0;
    // Working memory shared by UploadLevel and ReadBack; its contents last only until the next use
    // by either.
    std::vector<uint8_t> scratch;
    std::vector<GLint> ints;
    std::set<GLenum> reportedErrors;
    std::set<std::string> reportedText;
    GlStateCache cache;

    // A target drawn into during this pass. Both pointers are used again in EndPass, so the
    // texture has to live until then.
    struct Begun {
        Texture* texture;
        GlTexture* entry;
    };
    std::vector<Begun> begun;
    // The target that clears and draws go to. It is null outside a pass, and Clear and Submit then
    // do nothing.
    GlTexture* targetEntry = nullptr;

    // The set's insert tells whether the text is new, so a problem met on every frame is logged
    // once.
    void ReportOnce(const std::string& text) {
        if (reportedText.insert(text).second) Log::Warning("[Render] " + text);
    }

    // GL can hold several error flags and hands out one per call, so this reads until none is
    // left. Each code is logged once for the life of the backend.
    void CheckErrors() {
        for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
            if (reportedErrors.insert(e).second) {
                char code[16];
                std::snprintf(code, sizeof code, "0x%04x", unsigned(e));
                Log::Error(std::string("[Render] the GL driver reported the error ") + code);
            }
    }

    // Creates the objects that do not depend on any texture or mesh. Ready calls it once, after it
    // has found a context.
    void Make() {
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
        // Dithering is on by default in GL ES and may alter written colours by their position;
        // turning it off keeps the bytes read back predictable.
        glDisable(GL_DITHER);
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        // Bind puts this single white pixel in place of a texture that is absent or cannot be
        // copied.
        const uint8_t opaque[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, opaque);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // The order 0 repeat, 1 clamp, 2 mirror is the one SamplerOf uses to index both sampler
        // tables.
        auto wrapOf = [](int wrap) -> GLint {
            return wrap == 0 ? GL_REPEAT : wrap == 1 ? GL_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
        };
        for (int linear = 0; linear < 2; ++linear)
            for (int wrap = 0; wrap < 3; ++wrap) {
                GLuint& sampler = samplers[linear][wrap];
                glGenSamplers(1, &sampler);
                const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
                glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
                glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
                glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrapOf(wrap));
                glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrapOf(wrap));
            }
        // Point, bilinear and trilinear over mip levels: the nearest level, or a blend of the two nearest.
        for (int filter = 0; filter < 3; ++filter)
            for (int wrap = 0; wrap < 3; ++wrap) {
                GLuint& sampler = mipSamplers[filter][wrap];
                glGenSamplers(1, &sampler);
                const GLint minFilter = filter == 0   ? GL_NEAREST_MIPMAP_NEAREST
                                        : filter == 1 ? GL_LINEAR_MIPMAP_NEAREST
                                                      : GL_LINEAR_MIPMAP_LINEAR;
                glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
                glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter == 0 ? GL_NEAREST : GL_LINEAR);
                glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrapOf(wrap));
                glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrapOf(wrap));
            }
        // The placed and streamed layouts are fixed: their attributes point at their buffers once.
        auto vertexArray = [](GLuint& vao, GLuint& buffer, GLuint& indices) {
            // The index buffer binding is stored in the vertex array, but the GL_ARRAY_BUFFER
            // binding is not: glVertexAttribPointer captures it per attribute. The attribute calls
            // therefore have to follow while this vertex array and buffer are still bound.
            glGenVertexArrays(1, &vao);
            glBindVertexArray(vao);
            glGenBuffers(1, &buffer);
            glGenBuffers(1, &indices);
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        };
        vertexArray(placedVao, placedBuffer, placedIndexBuffer);
        for (GLuint a : {kAttribPosition, kAttribUv, kAttribColor})
            glEnableVertexAttribArray(a);
        // Placed vertices carry a position of four floats, where mesh vertices have three, and no
        // normal attribute.
        glVertexAttribPointer(kAttribPosition, 4, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex), nullptr);
        glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex),
                              reinterpret_cast<const void*>(offsetof(PlacedVertex, u)));
        glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex),
                              reinterpret_cast<const void*>(offsetof(PlacedVertex, r)));
        vertexArray(streamVao, streamBuffer, streamIndexBuffer);
        PointMeshAttributes();
        // Unbinding keeps a later index buffer binding from landing in the streamed vertex array.
        glBindVertexArray(0);
    }

    // The mesh layout's attributes at the start of the buffer bound to GL_ARRAY_BUFFER.
    static void PointMeshAttributes() {
        // The caller binds the vertex array that is to record these pointers, as well as the
        // buffer. Joints and weights are left alone; UploadMesh turns them on or off.
        for (GLuint a : {kAttribPosition, kAttribNormal, kAttribUv, kAttribColor})
            glEnableVertexAttribArray(a);
        glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, nx)));
        glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
        glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, r)));
    }

    // Finds the program for a key, building it the first time, and returns null when the build
    // failed. The pointer stays good while other programs are added, since a std::map does not
    // move its elements.
    GlProgram* Program(const ProgramKey& key) {
        auto& slot = programs[key];
        if (!slot) {
            const GlProgramText text = ProgramTextOf(key);
            slot = GlProgram::Build(ProgramNameOf(key), text.vertex, text.fragment);
            cache.program = 0;  // the build used its program
        }
        return slot->Ok() ? &*slot : nullptr;
    }

    // Frees the GL objects and resets the entry to its defaults without removing it from the map,
    // so Entry can fill the same slot again. The storage is passed on before the reset, which
    // clears it.
    void Destroy(GlTexture& e, const void* source) {
        if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
        if (e.depthStencil) glDeleteRenderbuffers(1, &e.depthStencil);
        if (e.texture) glDeleteTextures(1, &e.texture);
        Texture::DropNewerPixels(e.storage, static_cast<const PixelSource*>(source));
        e = GlTexture{};
    }

    // The GPU copy of the texture's storage, made or made again (storage new at that address, size
    // or layout changed); none for an empty texture or one larger than the GPU takes.
    GlTexture* Entry(const Texture& t, const void* source) {
        const int w = t.Width(), h = t.Height();
        if (w <= 0 || h <= 0) return nullptr;
        if (w > maxTextureSize || h > maxTextureSize) {
            ReportOnce("the texture \"" + t.GetName() + "\" of " + std::to_string(w) + " x " +
                       std::to_string(h) + " is larger than the GPU takes (" +
                       std::to_string(maxTextureSize) + "); it is not drawn");
            return nullptr;
        }
        // Locking gives both the address that serves as the key and an owner to compare with the
        // one recorded in the entry.
        const std::shared_ptr<const void> storage = t.PixelStorage().lock();
        GlTexture& e = textures[storage.get()];
        const GLenum format = FormatOf(t.Channels());
        // A copy in use as a target is left as it is until EndPass, even when its size or format
        // no longer matches, because its framebuffer may be bound. Otherwise a texture going from
        // 256 x 256 to 512 x 512 loses its copy and framebuffer here and gets new ones.
        if (e.texture &&
            (e.storage.lock() != storage || e.width != w || e.height != h || e.format != format) && !e.begun)
            Destroy(e, source);
        if (!e.texture) {
            glGenTextures(1, &e.texture);
            glBindTexture(GL_TEXTURE_2D, e.texture);
            // Resolve samples with the texture's own settings, whose default minifying filter
            // expects mip levels. Ending the chain at level 0 keeps a texture with one level
            // complete, so it can be sampled.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            // One channel is grey, opaque, as the CPU pixels read.
            if (format == GL_R8) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
            }
            // Reserves the memory without contents. The pixels come from Upload, or from a black
            // start in BeginTarget, and uploaded stays false until then.
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0,
                         format == GL_R8     ? GL_RED
                         : format == GL_RGB8 ? GL_RGB
                                             : GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            e.storage = storage;
            e.width = w, e.height = h;
            e.format = format;
            e.levels = 1;
            cache.known = false;  // its unit's binding moved
        }
        return &e;
    }

    // One level of CPU pixels into the GPU copy: one and three channels as they are, the others
    // premultiplied.
    void UploadLevel(GLint level, int w, int h, int n, const uint8_t* src, bool allocate) {
        const GLenum layout = n == 1 ? GL_RED : n == 3 ? GL_RGB : GL_RGBA;
        const uint8_t* data = src;
        if (n == 2 || n == 4) {
            // Two channels grow to four here, so the size counts output bytes, not source bytes.
            scratch.resize(size_t(w) * size_t(h) * 4);
            const size_t count = size_t(w) * size_t(h);
            uint8_t* out = scratch.data();
            for (size_t i = 0; i < count; ++i, src += n, out += 4) {
                if (n == 2) {
                    // Grey and alpha become a premultiplied grey: 200 at alpha 128 gives 100, 100,
                    // 100, 128.
                    out[0] = out[1] = out[2] = Mul(src[0], src[1]), out[3] = src[1];
                } else if (src[3] == 255) {
                    // At alpha 255 Mul returns the colour unchanged, so copying the four bytes
                    // gives the same result faster.
                    std::memcpy(out, src, 4);
                } else {
                    out[0] = Mul(src[0], src[3]), out[1] = Mul(src[1], src[3]), out[2] = Mul(src[2], src[3]);
                    out[3] = src[3];
                }
            }
            data = scratch.data();
        }
        // The rows are packed without padding. With GL's default alignment of 4, a one-channel row
        // 5 pixels wide would be read as 8 bytes and the picture would slant.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Level 0 was given its memory by Entry and is overwritten in place, which keeps a
        // framebuffer attached to it valid. Mip levels get their memory here on each upload.
        if (allocate)
            glTexImage2D(GL_TEXTURE_2D, level, GLint(FormatOf(n)), w, h, 0, layout, GL_UNSIGNED_BYTE, data);
        else
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, layout, GL_UNSIGNED_BYTE, data);
    }

    // The CPU pixels, and their mip levels when the texture has them, into the GPU copy.
    void Upload(const Texture& t, GlTexture& e, BackendCounts& counts) {
        glBindTexture(GL_TEXTURE_2D, e.texture);
        cache.known = false;
        const int n = t.Channels();
        UploadLevel(0, t.Width(), t.Height(), n, t.Pixels().data(), false);
        int levels = 1;
        if (t.mipmapCount > 1) {
            // Made as the texture loaded; made here only for pixels written since.
            if (!t.MipLevelsCurrent()) const_cast<Texture&>(t).MakeMipLevels();
            int w = t.Width(), h = t.Height();
            for (const std::vector<uint8_t>& level : t.MipLevels()) {
                // Each level halves both sides and stops at 1, so 8 x 2 is followed by 4 x 1, 2 x
                // 1 and 1 x 1.
                w = std::max(w / 2, 1), h = std::max(h / 2, 1);
                UploadLevel(levels++, w, h, n, level.data(), true);
            }
        }
        // Level numbers start at 0, so four levels end at 3. This also shortens the chain when a
        // texture no longer has mip levels, so old ones are not sampled.
        if (levels != e.levels) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
        e.levels = levels;
        e.writes = t.PixelWrites();
        e.uploaded = true;
        ++counts.textureUploads;
    }

    // The copy brought up to the CPU pixels unless the GPU's are the newer.
    void Refresh(const Texture& t, GlTexture& e, const void* source, BackendCounts& counts) {
        // The texture was drawn into here and not read back since; uploading the CPU pixels would
        // overwrite that drawing.
        if (t.NewerPixels() == source) return;
        // Here -1 only stands for more than one level. What counts is whether the texture has mip
        // levels at all: a change from one level to several uploads again even when no pixel was
        // written.
        const int levels = t.mipmapCount > 1 ? -1 : 1;
        if (!e.uploaded || e.writes != t.PixelWrites() || (levels == 1) != (e.levels == 1))
            Upload(t, e, counts);
    }

    // With mip levels the filter mode picks the row directly, from point at 0 to trilinear at 2.
    // With a single level there is nothing to blend between, so trilinear reads like bilinear.
    GLuint SamplerOf(const Texture& t, const GlTexture& e) const {
        const int wrap = t.wrapMode == WrapMode::Repeat ? 0 : t.wrapMode == WrapMode::Clamp ? 1 : 2;
        if (e.levels > 1) return mipSamplers[int(t.filterMode)][wrap];
        return samplers[t.filterMode == FilterMode::Point ? 0 : 1][wrap];
    }

    // The framebuffer of a target, made on its first use as one.
    bool Framebuffer(GlTexture& e, const Texture& t) {
        // The colour attachment is the copy's own texture, so what is drawn can be sampled by
        // later draws without a copy. Size changes need no care here, as Destroy takes the
        // framebuffer along with the texture.
        if (e.framebuffer) return true;
        glGenRenderbuffers(1, &e.depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, e.depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, e.width, e.height);
        glGenFramebuffers(1, &e.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  e.depthStencil);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%04x", unsigned(status));
            ReportOnce("the framebuffer of \"" + t.GetName() + "\" is not complete (" + code +
                       "); nothing is drawn into it");
            // Zeroing both names matters: a framebuffer that is not 0 means a usable target to
            // this method and to FetchPixels. The next use tries again, though the warning is not
            // repeated.
            glDeleteFramebuffers(1, &e.framebuffer);
            glDeleteRenderbuffers(1, &e.depthStencil);
            e.framebuffer = e.depthStencil = 0;
            return false;
        }
        return true;
    }

    // Draws the target's straight pixels into the resolve framebuffer; false when its program
    // cannot be made.
    bool Resolve(const GlTexture& e) {
        // One program per opacity, built on first need. A failed build stays in its slot, and each
        // later call then returns false and leaves ReadBack to convert on the CPU.
        std::optional<GlProgram>& program = resolvePrograms[e.opaque ? 1 : 0];
        if (!program) {
            const GlProgramText text = ResolveProgramText(e.opaque);
            program = GlProgram::Build(e.opaque ? "resolve+opaque" : "resolve", text.vertex, text.fragment);
        }
        if (!program->Ok()) return false;
        if (!resolveFramebuffer) {
            glGenTextures(1, &resolveTexture);
            glGenFramebuffers(1, &resolveFramebuffer);
            glGenVertexArrays(1, &emptyVao);
        }
        if (e.width > resolveWidth || e.height > resolveHeight) {
            // Each side grows on its own: after targets of 800 x 600 and 600 x 900 the texture is
            // 800 x 900.
            resolveWidth = std::max(resolveWidth, e.width), resolveHeight = std::max(resolveHeight, e.height);
            glBindTexture(GL_TEXTURE_2D, resolveTexture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, resolveWidth, resolveHeight, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture, 0);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
        // The picture fills only the corner at (0, 0) of a texture that may be larger; ReadBack
        // reads the same width and height from there.
        glViewport(0, 0, e.width, e.height);
        // Earlier draws may have left any of these on, and each could cut away or change pixels.
        // Blending above all has to be off, so that the computed values are stored as they are.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glUseProgram(program->Id());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, e.texture);
        // Removes the sampler that Bind left on unit 0, so the texture's own settings apply.
        glBindSampler(0, 0);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // Apply has to set everything again after the direct calls above. The program and vertex
        // array are recorded exactly, as the flag does not cover them.
        cache.known = false;
        cache.program = program->Id();
        cache.vao = emptyVao;
        // A read-back can come in the middle of a pass. Submit does not bind a framebuffer itself,
        // so without this the next draws would land in the resolve texture.
        if (targetEntry) glBindFramebuffer(GL_FRAMEBUFFER, targetEntry->framebuffer);
        return true;
    }

    // The GPU pixels (rows from the top) back into the CPU pixels: straight alpha, or opaque for a
    // screen; a single channel keeps the red one as drawn. Four channels are made straight on the
    // GPU and read in place; without that program, read as they are and made straight here.
    void ReadBack(Texture& t, GlTexture& e) {
        const int w = e.width, h = e.height;
        const size_t count = size_t(w) * size_t(h);
        std::vector<uint8_t>& pixels = t.MutablePixels();
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // Where every pixel is opaque, premultiplied and straight colours are the same bytes, so
        // the target is read directly with no conversion.
        if (t.Channels() == 4 && pixels.size() == count * 4 && !e.seeThrough) {
            // Only the read binding moves; draws that follow in the same pass still go to their
            // target.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, e.framebuffer);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        } else if (t.Channels() == 4 && pixels.size() == count * 4 && Resolve(e)) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        } else if (t.Channels() == 4 && pixels.size() == count * 4) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, e.framebuffer);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            uint8_t* p = pixels.data();
            // Selects the alpha bytes of two neighbouring RGBA pixels loaded as one little-endian
            // number. When both are 255 the pair needs no change and is skipped with a single
            // comparison.
            constexpr uint64_t kOpaquePair = 0xFF000000FF000000ull;
            for (size_t i = 0; i < count; i += 2, p += 8) {
                uint64_t pair = 0;
                // With an odd count the last pixel has no partner, and reading eight bytes would
                // run past the end. The pair then stays 0, fails the test below and is handled
                // singly.
                if (i + 1 < count) std::memcpy(&pair, p, 8);
                if ((pair & kOpaquePair) == kOpaquePair) continue;
                for (size_t k = 0; k < 2 && i + k < count; ++k) {
                    uint8_t* q = p + 4 * k;
                    const uint32_t a = q[3];
                    if (a == 255) continue;
                    if (a == 0) {
                        // Additive drawing can leave colour where alpha is 0. No straight colour
                        // stands for that, and Div cannot take 0, so the pixel becomes black.
                        q[0] = q[1] = q[2] = 0;
                    } else {
                        q[0] = Div(q[0], a), q[1] = Div(q[1], a), q[2] = Div(q[2], a);
                    }
                    // Done after the division, which needs the alpha as drawn.
                    if (e.opaque) q[3] = 255;
                }
            }
        } else {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, e.framebuffer);
            // GL ES always allows reading RGBA bytes from such a target, so four channels are read
            // into scratch and the red one is picked out.
            scratch.resize(count * 4);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
            // Keeps the copy inside both buffers should the CPU pixels be fewer than the target's.
            const size_t n = std::min(count, pixels.size());
            for (size_t i = 0; i < n; ++i)
                pixels[i] = scratch[i * 4];
        }
        // Both sides hold the same pixels now. Taking the current count keeps the write check in
        // Refresh from sending them straight back.
        e.writes = t.PixelWrites();
        e.uploaded = true;
        CheckErrors();
    }

    // Copies of dead storage go.
    void Sweep(const void* source) {
        for (auto it = textures.begin(); it != textures.end();) {
            // Targets of the current pass stay even when their storage is gone, because the begun
            // list still points at their entries.
            if (it->second.storage.expired() && !it->second.begun) {
                Destroy(it->second, source);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Pipeline state.

    void Apply(const GpuDraw& d) {
        // Each group below is compared with the cache and set only when it differs, or always when
        // the cache is not known. A new piece of state needs its own cache field and has to be set
        // in full here.
        GlStateCache& c = cache;
        const bool all = !c.known;
        if (all || !(c.viewport == d.viewport)) {
            // The box holds two corners and GL wants a corner and a size: (10, 20) to (110, 70)
            // becomes 10, 20, 100, 50.
            glViewport(d.viewport.x0, d.viewport.y0, d.viewport.x1 - d.viewport.x0,
                       d.viewport.y1 - d.viewport.y0);
            c.viewport = d.viewport;
        }
        if (all || !(c.scissor == d.scissor)) {
            // The test is switched on only when the box is set, so code that switches it off has
            // to mark the cache unknown, as Clear and Resolve do.
            glEnable(GL_SCISSOR_TEST);
            glScissor(d.scissor.x0, d.scissor.y0, std::max(0, d.scissor.x1 - d.scissor.x0),
                      std::max(0, d.scissor.y1 - d.scissor.y0));
            c.scissor = d.scissor;
        }
        if (all || c.depthTest != d.depthTest) {
            // With the test off, GL does not write depth either, whatever depthWrite says.
            d.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
            c.depthTest = d.depthTest;
        }
        if (all || c.depthCompare != d.depthCompare) {
            glDepthFunc(CompareOf(d.depthCompare));
            c.depthCompare = d.depthCompare;
        }
        if (all || c.depthWrite != d.depthWrite) {
            glDepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
            c.depthWrite = d.depthWrite;
        }
        if (all || c.cull != d.cull) {
            if (d.cull == CullMode::Off) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(d.cull == CullMode::Front ? GL_FRONT : GL_BACK);
            }
            c.cull = d.cull;
        }
        if (all || c.frontClockwise != d.frontClockwise) {
            glFrontFace(d.frontClockwise ? GL_CW : GL_CCW);
            c.frontClockwise = d.frontClockwise;
        }
        if (all || c.blend != d.blend) {
            switch (d.blend) {
                case BlendMode::Off:
                    glDisable(GL_BLEND);
                    break;
                case BlendMode::Over:
                    glEnable(GL_BLEND);
                    // The source colour is already multiplied by its alpha, hence GL_ONE.
                    // Half-transparent red (128, 0, 0, 128) over opaque white gives 255, 127, 127
                    // with alpha 255, so an opaque target stays opaque.
                    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case BlendMode::Add:
                    glEnable(GL_BLEND);
                    // Alpha is added too and stops at full, so it cannot fall.
                    glBlendFunc(GL_ONE, GL_ONE);
                    break;
                case BlendMode::Multiply:
                    // What is there times the shade; its alpha kept.
                    glEnable(GL_BLEND);
                    // A shade of 128 over a colour of 200 leaves 100.
                    glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
                    break;
            }
            c.blend = d.blend;
        }
        if (all || !(c.stencil == d.stencil)) {
            const StencilState& s = d.stencil;
            // Bits 8, 4, 2 and 1 stand for red, green, blue and alpha, so 15 writes all four. The
            // mask is part of StencilState and is set even when the stencil test is off.
            glColorMask(s.colorMask & 8 ? GL_TRUE : GL_FALSE, s.colorMask & 4 ? GL_TRUE : GL_FALSE,
                        s.colorMask & 2 ? GL_TRUE : GL_FALSE, s.colorMask & 1 ? GL_TRUE : GL_FALSE);
            if (s.test) {
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(CompareOf(s.compare), s.reference, s.readMask);
                // The stencil value changes only where both the stencil and the depth test pass.
                glStencilOp(GL_KEEP, GL_KEEP, OperationOf(s.pass));
                // This mask also limits glClear and outlives the draw, which is why BeginTarget
                // and Clear set it to 0xFF first.
                glStencilMask(s.writeMask);
            } else {
                glDisable(GL_STENCIL_TEST);
            }
            c.stencil = d.stencil;
        }
        c.known = true;
    }

    // The draw's uniforms, those that changed since the program last had them.
    void SetUniforms(GlProgram& program, const DrawList& list, const GpuDraw& d) {
        // GL keeps uniform values with the program, even while another one is in use, so the last
        // values are remembered per program.
        std::vector<std::vector<float>>& last = lastValues[program.Id()];
        if (last.empty()) last.resize(size_t(kUniformCount));
        for (uint32_t i = 0; i < d.uniformCount; ++i) {
            const UniformValue& u = list.uniforms[d.firstUniform + i];
            const int location = program.Location(u.id);
            // A negative location means the program does not use this uniform, so the value is
            // passed over.
            if (location < 0) continue;
            const UniformRow& row = RowOf(u.id);
            const size_t floats = size_t(u.count) * size_t(FloatsOf(row.type));
            const float* v = list.values.data() + u.at;
            std::vector<float>& held = last[size_t(u.id)];
            // Compares bytes after checking the length. A uniform not yet set holds an empty list
            // and so differs from any value with floats in it.
            if (held.size() == floats && std::memcmp(held.data(), v, floats * sizeof(float)) == 0) continue;
            held.assign(v, v + floats);
            const GLsizei count = GLsizei(u.count);
            switch (row.type) {
                case UniformType::Int:
                    // Integers travel in the list as floats, which is exact up to 16777216, and
                    // are turned back here.
                    ints.resize(floats);
                    for (size_t k = 0; k < floats; ++k)
                        ints[k] = GLint(v[k]);
                    glUniform1iv(location, count, ints.data());
                    break;
                case UniformType::Float:
                    glUniform1fv(location, count, v);
                    break;
                case UniformType::Vec2:
                    glUniform2fv(location, count, v);
                    break;
                case UniformType::Vec3:
                    glUniform3fv(location, count, v);
                    break;
                case UniformType::Vec4:
                    glUniform4fv(location, count, v);
                    break;
                case UniformType::Mat3:
                    // GL_FALSE means the nine floats are stored column by column.
                    glUniformMatrix3fv(location, count, GL_FALSE, v);
                    break;
                case UniformType::Mat4:
                    glUniformMatrix4fv(location, count, GL_FALSE, v);
                    break;
                case UniformType::Texture0:
                case UniformType::Texture1:
                    break;  // bound to their units when the program was built
            }
        }
    }

    // Binds a unit's texture (none: white), uploaded first when its CPU pixels are newer.
    void Bind(int unit, const Texture* t, const void* source, BackendCounts& counts) {
        // The white pixel is read with the nearest, clamped sampler; these two values also serve
        // when Entry returns null.
        GLuint texture = white, sampler = samplers[0][1];
        if (t) {
            if (GlTexture* e = Entry(*t, source)) {
                Refresh(*t, *e, source, counts);
                texture = e->texture;
                // Only unit 0 follows the texture's own filter and wrap modes; a texture on unit 1
                // is read linearly and clamped.
                sampler = unit == 0 ? SamplerOf(*t, *e) : samplers[1][1];
            }
        }
        // Entry and Upload bind their texture on whichever unit is active, so the final bindings
        // have to come after them.
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindSampler(GLuint(unit), sampler);
    }
};

// Touches no GL, so a backend can be made before there is a context; Ready creates the GL objects.
GlBackend::GlBackend() : state_(std::make_unique<State>()) {}

GlBackend::~GlBackend() {
    State& s = *state_;
    // Done ahead of the early return below, so it happens with or without a context.
    for (auto& [key, e] : s.textures)
        Texture::DropNewerPixels(e.storage, this);
    // The GL's objects go with the context, which lives to the end of the process; a backend
    // replaced before then frees its own.
    if (!s.made || !GlContext::Shared()) return;
    for (auto& [key, e] : s.textures) {
        if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
        if (e.depthStencil) glDeleteRenderbuffers(1, &e.depthStencil);
        if (e.texture) glDeleteTextures(1, &e.texture);
    }
    for (auto& [id, m] : s.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        for (GLuint b : {m.vertices, m.indices, m.skin})
            if (b) glDeleteBuffers(1, &b);
    }
    // Empties the map while the context has just been found, before the other objects are deleted.
    s.programs.clear();
    for (auto& p : s.resolvePrograms)
        p.reset();
    if (s.resolveFramebuffer) {
        glDeleteFramebuffers(1, &s.resolveFramebuffer);
        glDeleteTextures(1, &s.resolveTexture);
        glDeleteVertexArrays(1, &s.emptyVao);
    }
    glDeleteTextures(1, &s.white);
    for (auto& row : s.samplers)
        glDeleteSamplers(3, row);
    for (auto& row : s.mipSamplers)
        glDeleteSamplers(3, row);
    glDeleteVertexArrays(1, &s.placedVao);
    glDeleteVertexArrays(1, &s.streamVao);
    for (GLuint b : {s.placedBuffer, s.placedIndexBuffer, s.streamBuffer, s.streamIndexBuffer})
        glDeleteBuffers(1, &b);
}

// Without a context this returns false and changes nothing but asked_, so a later call can still
// succeed. The first success creates the shared objects. Callers go through here before using GL
// for the first time.
bool GlBackend::Ready() {
    asked_ = true;
    if (!GlContext::Shared()) return false;
    State& s = *state_;
    if (!s.made) {
        s.made = true;
        s.Make();
    }
    return true;
}

// Asking builds the program when it is not there yet, so a later draw with the same key finds it
// ready.
bool GlBackend::Builds(const ProgramKey& program) {
    return Ready() && state_->Program(program);
}

// Does nothing during a pass; EndPass sweeps by itself.
void GlBackend::Collect() {
    State& s = *state_;
    if (s.made && s.begun.empty() && GlContext::Shared()) s.Sweep(this);
}

size_t GlBackend::TextureCount() const {
    return state_->textures.size();
}

// May be called again for the same target within a pass: the first call prepares and clears it,
// later ones only make it current, keep what was drawn and ignore start. False means there is no
// usable copy or framebuffer, and the former target then stays current.
bool GlBackend::BeginTarget(Texture& target, TargetStart start) {
    State& s = *state_;
    GlTexture* e = s.Entry(target, this);
    if (!e || !s.Framebuffer(*e, target)) return false;
    const bool first = !e->begun;
    if (first) {
        // A black start is cleared below, so uploading the CPU pixels first would be wasted work.
        if (!start.black) s.Refresh(target, *e, this, counts_);
        e->begun = true;
        e->opaque = start.opaque;
        // Pixels carried over may be less than opaque, while a black start has alpha 1 everywhere.
        // Clear and Submit can turn this to true later in the pass but not back.
        e->seeThrough = !start.black;
        s.begun.push_back({&target, e});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, e->framebuffer);
    s.targetEntry = e;
    if (first) {
        // glClear obeys the scissor box and the write masks. Left as the last draw set them, they
        // would leave parts of the old picture, depth or stencil in place.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearDepthf(1.0f);
        glClearStencil(0);
        GLbitfield mask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (start.black) {
            // Black with full alpha, which is what lets seeThrough start as false.
            glClearColor(0, 0, 0, 1);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        glClear(mask);
        s.cache.known = false;
    }
    return true;
}

// Depth and stencil are cleared each time, to the values BeginTarget set, and colour only on
// request. Without a target or with an empty box nothing happens.
void GlBackend::Clear(const GpuClear& c) {
    State& s = *state_;
    if (!s.targetEntry || c.box.Empty()) return;
    // A clear of the whole target is the driver's fast clear; a part of it, a scissored one.
    if (c.box == PixelBox{0, 0, s.targetEntry->width, s.targetEntry->height}) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(c.box.x0, c.box.y0, c.box.x1 - c.box.x0, c.box.y1 - c.box.y0);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    GLbitfield mask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (c.colour) {
        glClearColor(c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
        mask |= GL_COLOR_BUFFER_BIT;
        // One clear colour below full alpha is enough to make read-back convert the whole target,
        // even if later draws cover it.
        if (c.rgba[3] < 1.0f) s.targetEntry->seeThrough = true;
    }
    glClear(mask);
    s.cache.known = false;
}

// Uploads the geometry built for the list, then issues its draws in order, since later ones blend
// over earlier ones. A draw whose box, index count, program or mesh is missing is skipped and the
// rest go on.
void GlBackend::Submit(const DrawList& list) {
    State& s = *state_;
    if (!s.targetEntry) return;
    // The geometry built for this list, into the buffers of its vertex array.
    auto stream = [&](GLuint vao, GLuint buffer, const void* vertices, size_t bytes,
                      const std::vector<uint32_t>& indices) {
        // With no vertices the buffers keep their former contents.
        if (!bytes) return;
        // The vertex array comes first because GL_ELEMENT_ARRAY_BUFFER means the index buffer of
        // the one that is bound; otherwise the indices would go into another mesh's buffer.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), vertices, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STREAM_DRAW);
        s.cache.vao = vao;
    };
    stream(s.placedVao, s.placedBuffer, list.placed.data(), list.placed.size() * sizeof(PlacedVertex),
           list.placedIndices);
    stream(s.streamVao, s.streamBuffer, list.stream.data(), list.stream.size() * sizeof(MeshVertex),
           list.streamIndices);
    for (const GpuDraw& d : list.draws) {
        if (d.scissor.Empty() || d.count == 0) continue;
        GlProgram* program = s.Program(d.program);
        if (!program) continue;
        GLuint vao = s.placedVao;
        if (d.source == VertexSource::Stream) {
            vao = s.streamVao;
        } else if (d.source == VertexSource::Mesh) {
            auto it = s.meshes.find(d.mesh);
            // The mesh was not uploaded or has been released.
            if (it == s.meshes.end()) continue;
            vao = it->second.vao;
        }
        // Textures first: an upload binds its texture.
        for (int unit = 0; unit < 2; ++unit)
            if (unit == 0 || d.textures[1]) s.Bind(unit, d.textures[unit], this, counts_);
        s.Apply(d);
        // This has to come before SetUniforms, because the glUniform calls act on the program in
        // use.
        if (s.cache.program != program->Id()) {
            glUseProgram(program->Id());
            s.cache.program = program->Id();
        }
        s.SetUniforms(*program, list, d);
        if (s.cache.vao != vao) {
            glBindVertexArray(vao);
            s.cache.vao = vao;
        }
        // first counts indices and GL wants a byte offset: 6 becomes 24 with four-byte indices.
        glDrawElements(d.primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES, GLsizei(d.count),
                       GL_UNSIGNED_INT, reinterpret_cast<const void*>(size_t(d.first) * 4));
        // Replacing alpha with less than opaque: the mesh kinds' opaque colour and the shadow and
        // depth pictures write 1; copies, blurs and lines write what they are given.
        if (d.blend == BlendMode::Off && (d.stencil.colorMask & 1) && !WritesOpaque(d.program))
            s.targetEntry->seeThrough = true;
        ++counts_.draws;
    }
}

// Ends the pass for each target begun in it. From here the textures name this backend as holder of
// their newer pixels, so Refresh leaves them alone.
void GlBackend::EndPass() {
    State& s = *state_;
    for (const State::Begun& b : s.begun) {
        b.entry->begun = false;
        b.texture->SetNewerPixels(this);
    }
    // Emptied before Sweep, as is the current target, because Sweep may now erase the entries they
    // point at.
    s.begun.clear();
    s.targetEntry = nullptr;
    s.CheckErrors();
    s.Sweep(this);
}

// Copies a drawn texture's pixels to the CPU. It uses find rather than Entry, so it creates no
// copy, and a texture that has not been a target here has no framebuffer and is left as it is.
void GlBackend::FetchPixels(Texture& texture) {
    State& s = *state_;
    if (!s.made || texture.Width() <= 0 || texture.Height() <= 0) return;
    auto it = s.textures.find(texture.PixelStorage().lock().get());
    if (it == s.textures.end() || !it->second.framebuffer || !GlContext::Shared()) return;
    s.ReadBack(texture, it->second);
    ++counts_.readBacks;
}

// Uploading under a known id replaces the contents but keeps the GL names, so the vertex array
// stays the same for draws.
void GlBackend::UploadMesh(uint64_t id, const MeshGeometry& g) {
    if (!Ready()) return;
    State& s = *state_;
    GlMesh& m = s.meshes[id];
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
    }
    // Bound first, because the attribute pointers and the index buffer binding below are recorded
    // in it.
    glBindVertexArray(m.vao);
    s.cache.vao = m.vao;
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vertices.size() * sizeof(MeshVertex)), g.vertices.data(),
                 GL_STATIC_DRAW);
    State::PointMeshAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.indices.size() * 4), g.indices.data(), GL_STATIC_DRAW);
    if (!g.skin.empty()) {
        // The skin data has a buffer of its own, made on the first upload that needs it and kept
        // afterwards.
        if (!m.skin) glGenBuffers(1, &m.skin);
        glBindBuffer(GL_ARRAY_BUFFER, m.skin);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.skin.size() * sizeof(SkinVertex)), g.skin.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(kAttribJoints);
        glEnableVertexAttribArray(kAttribWeights);
        glVertexAttribPointer(kAttribJoints, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), nullptr);
        glVertexAttribPointer(kAttribWeights, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                              reinterpret_cast<const void*>(offsetof(SkinVertex, weights)));
    } else {
        // The id may have held a skinned mesh before; its attributes would otherwise go on reading
        // the old skin buffer.
        glDisableVertexAttribArray(kAttribJoints);
        glDisableVertexAttribArray(kAttribWeights);
    }
    ++counts_.meshUploads;
}

void GlBackend::ReleaseMesh(uint64_t id) {
    State& s = *state_;
    auto it = s.meshes.find(id);
    if (it == s.meshes.end()) return;
    GlMesh& m = it->second;
    // Deleting a bound vertex array returns GL to 0, and the freed name may be given to the next
    // mesh. With the old name still cached, Submit would take that mesh as already bound.
    if (s.cache.vao == m.vao) s.cache.vao = 0;
    glDeleteVertexArrays(1, &m.vao);
    for (GLuint b : {m.vertices, m.indices, m.skin})
        if (b) glDeleteBuffers(1, &b);
    s.meshes.erase(it);
}

void InstallGlBackend() {
    // One for the process, kept to its end as the context is: the programs and copies it keeps
    // serve every composition.
    static const std::shared_ptr<GlBackend>& backend =
        *new std::shared_ptr<GlBackend>(std::make_shared<GlBackend>());
    // Repeated calls change nothing while this backend is installed; a different one is replaced.
    if (RenderBackend::Installed() != backend.get()) RenderBackend::Install(backend);
}

}  // namespace engine
