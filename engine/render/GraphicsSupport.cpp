/*
 * Keeps one feature record for the whole process, built on first use and put back to its defaults
 * by a registered reset callback.
 */
#include "engine/render/GraphicsSupport.h"

#include "engine/base/StaticState.h"

namespace engine {

GraphicsSupport& GraphicsSupport::Current() {
    static GraphicsSupport support;
    static const bool registered =
        StaticState::Register("GraphicsSupport", [] { support = GraphicsSupport(); });
    (void)registered;
    return support;
}

}  // namespace engine
