/*
 * Creates one headless OpenGL ES context on the first request and, on later ones, hands the same
 * context out, made current on the calling thread. Shared() walks a chain of EGL steps in which
 * the first failure records a reason and skips the rest. The outcome, good or bad, lands in one
 * static record that Failure() also reads, and one mutex guards it.
 */
#include "engine/render/gl/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

struct GlContext::Handles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

// `tried` tells "not asked yet" from "asked and failed", since the context is null in both.
struct Made {
    bool tried = false;
    std::unique_ptr<GlContext> context;
    std::string failure;
};

Made& Outcome() {
    static Made made;
    return made;
}

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::string EglError(const char* what) {
    char code[16];
    // eglGetError returns the last call's error and resets it, so this must run before another EGL
    // call on the thread.
    std::snprintf(code, sizeof code, "0x%04x", unsigned(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// Matches whole names in the space-separated list: "EGL_EXT_a" is not found inside "EGL_EXT_a_b",
// where the next character is '_'. A null list counts as not found.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + n, name))
        if ((at == list || at[-1] == ' ') && (at[n] == ' ' || at[n] == '\0')) return true;
    return false;
}

}  // namespace

GlContext::GlContext(std::unique_ptr<Handles> handles, std::string description)
    : handles_(std::move(handles)), description_(std::move(description)) {}

// Kept to the end of the process: the driver is not torn down under threads it may still run.
GlContext::~GlContext() = default;

bool GlContext::MakeCurrent() {
    if (eglGetCurrentContext() == handles_->context) return true;
    // EGL lets a context be current on one thread at a time, so this fails while another thread
    // holds it.
    return eglMakeCurrent(handles_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, handles_->context) == EGL_TRUE;
}

GlContext* GlContext::Shared() {
    std::lock_guard lock(Lock());
    Made& made = Outcome();
    if (made.tried) {
        // Failing to make an existing context current gives null for this call alone; the record
        // stays, and a later call tries again.
        if (made.context && !made.context->MakeCurrent()) return nullptr;
        return made.context.get();
    }
    // Set before the attempt, so a failure is final: later calls return null without retrying or
    // logging again.
    made.tried = true;
    auto handles = std::make_unique<Handles>();
    std::string why;
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // eglGetProcAddress may return a pointer even for an unsupported function, so the extension's
    // name is checked too.
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") || !getDisplay) {
        why = "EGL offers no surfaceless platform (no Mesa EGL vendor library)";
    } else if ((handles->display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) ==
               EGL_NO_DISPLAY) {
        why = EglError("eglGetPlatformDisplayEXT");
    } else if (!eglInitialize(handles->display, nullptr, nullptr)) {
        why = EglError("eglInitialize") + " (no Mesa driver)";
        handles->display = EGL_NO_DISPLAY;
    } else if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        why = EglError("eglBindAPI");
    } else {
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        // No surface, so no configuration: the framebuffers are the context's own objects.
        handles->context = eglCreateContext(handles->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (handles->context == EGL_NO_CONTEXT) {
            why = EglError("eglCreateContext for OpenGL ES 3.0");
        } else if (!eglMakeCurrent(handles->display, EGL_NO_SURFACE, EGL_NO_SURFACE, handles->context)) {
            why = EglError("eglMakeCurrent");
        }
    }
    if (!why.empty()) {
        made.failure = why;
        Log::Error("[Render] no OpenGL ES 3.0 context: " + why + "; install the Debian packages " +
                   kPackages + " (to build: libegl-dev libgles-dev); the client runs on without pixels");
        return nullptr;
    }
    // glGetString needs a current context, which the chain's last step has provided by here.
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    std::string description =
        text(GL_VERSION) + ", " + text(GL_RENDERER) + ", " + text(GL_SHADING_LANGUAGE_VERSION);
    made.context.reset(new GlContext(std::move(handles), std::move(description)));
    Log::Info("[Render] " + made.context->Description());
    return made.context.get();
}

std::string GlContext::Failure() {
    std::lock_guard lock(Lock());
    return Outcome().failure;
}

}  // namespace engine
