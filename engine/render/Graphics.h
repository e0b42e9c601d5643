#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

// Draw commands outside the cameras, recorded in order in the current runtime's command log
// (RenderSystem::Commands) with the matrices in force. Immediate quads: BeginQuads, then for each
// vertex TexCoord and Vertex, then End; every four vertices make a quad.
class Graphics {
  public:
    // Copies src into dst (none: the screen) through the material's pass (-1: all passes).
    static void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                     std::shared_ptr<Material> material = nullptr, int pass = -1);
    // Draws a texture into a pixel rect of the active target; sourceRect in normalised UV, borders
    // in pixels (nine-slicing).
    static void DrawTexture(const Rect& screenRect, std::shared_ptr<Texture> texture,
                            const Rect& sourceRect = Rect(0, 0, 1, 1), int left = 0, int right = 0,
                            int top = 0, int bottom = 0, std::shared_ptr<Material> material = nullptr);
    // Clears the active target; a render texture's pixels take the colour.
    static void Clear(bool clearDepth, bool clearColor, Color color, float depth = 1.0f);

    // Copies a pixel rect of the active target (the screen when none is active) into a texture at
    // (destX, destY); both count from the bottom left. Pixels outside either are left alone.
    static void ReadPixels(const Rect& source, Texture& destination, int destX, int destY);

    // The matrices of immediate draws.
    static void PushMatrix();
    static void PopMatrix();
    // x from 0 at the left to the target's width, y from 0 at the top to its height at the bottom.
    static void LoadPixelMatrix();
    // x and y from 0 to 1 (bottom left to top right).
    static void LoadOrtho();
    static void LoadIdentity();

    static void BeginQuads();
    static void TexCoord(Vector2 uv);
    static void Vertex(Vector3 position);
    static void End();
};

}  // namespace engine
