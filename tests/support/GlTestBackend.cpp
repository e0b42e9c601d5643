// Every test program of the libraries draws through the GL backend, as the client does: its
// context is made only when a test first needs pixels. Tests of the passes alone install a
// NullRenderBackend over it for their run.
#include "engine/render/gl/GlBackend.h"

namespace {

const bool kGlBackendForTests = (engine::InstallGlBackend(), true);

}  // namespace
