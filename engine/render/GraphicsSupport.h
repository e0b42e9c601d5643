#pragma once

namespace engine {

// What the graphics device can do for image effects; the headless device can do all of it, and
// tests switch a feature off to stand for a weak phone. Reset with the class-wide state.
struct GraphicsSupport {
    bool imageEffects = true;
    bool renderTextures = true;
    bool depthRenderTextures = true;

    static GraphicsSupport& Current();
};

}  // namespace engine
