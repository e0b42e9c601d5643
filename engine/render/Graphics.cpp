/*
 * Turns immediate drawing calls into DrawCommands handed to the current RenderSystem, and changes
 * the matrices and quad state kept there. Blit names its own target, while DrawTexture, Clear and
 * End take the one active when they are called. ReadPixels adds no command and copies pixels at
 * once. Quads are built by BeginQuads, then TexCoord and Vertex for the corners, then End, which
 * sends them as one command.
 */
#include "engine/render/Graphics.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

Vector2 TargetSize(const RenderSystem& rs) {
    if (auto t = rs.ActiveTarget()) return {float(t->Width()), float(t->Height())};
    const DeviceFacts& d = Application::Get().device;
    return {float(d.screenWidth), float(d.screenHeight)};
}

}  // namespace

void Graphics::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                    std::shared_ptr<Material> material, int pass) {
    DrawCommand c;
    c.kind = DrawCommandKind::Blit;
    c.source = std::move(source);
    // Has to come before the move below, which leaves destination null; without a destination the
    // command's target stays null.
    if (destination) destination->Create();
    c.target = std::move(destination);
    c.material = std::move(material);
    c.pass = pass;
    RenderSystem::Current().AddCommand(std::move(c));
}

void Graphics::DrawTexture(const Rect& screenRect, std::shared_ptr<Texture> texture, const Rect& sourceRect,
                           int left, int right, int top, int bottom, std::shared_ptr<Material> material) {
    RenderSystem& rs = RenderSystem::Current();
    DrawCommand c;
    c.kind = DrawCommandKind::DrawTexture;
    c.source = std::move(texture);
    c.target = rs.ActiveTarget();
    c.screenRect = screenRect;
    c.sourceRect = sourceRect;
    c.borderLeft = left, c.borderRight = right, c.borderTop = top, c.borderBottom = bottom;
    c.material = std::move(material);
    rs.AddCommand(std::move(c));
}

void Graphics::Clear(bool clearDepth, bool clearColor, Color color, float depth) {
    RenderSystem& rs = RenderSystem::Current();
    DrawCommand c;
    c.kind = DrawCommandKind::Clear;
    c.target = rs.ActiveTarget();
    c.clearDepth = clearDepth;
    c.clearColor = clearColor;
    c.color = color;
    c.depthValue = depth;
    // The target is filled here, ahead of handing over the command; a depth-only clear skips this
    // step.
    if (clearColor && c.target) {
        c.target->Create();
        c.target->Fill(Color32(color));
    }
    rs.AddCommand(std::move(c));
}

void Graphics::ReadPixels(const Rect& source, Texture& destination, int destX, int destY) {
    RenderSystem& rs = RenderSystem::Current();
    std::shared_ptr<Texture> from = rs.ActiveTarget();
    if (!from) from = rs.ScreenPixels();
    // Floor and not a plain cast, so that -0.5 becomes -1 and not 0; the width and height just
    // lose their fraction.
    const int sx = int(std::floor(source.x)), sy = int(std::floor(source.y));
    const int w = int(source.width), h = int(source.height);
    const int fh = from->Height(), dh = destination.Height();
    for (int j = 0; j < h; ++j) {
        // y counts from the bottom while rows count from the top, so both sides are flipped: with
        // a source 100 high, sy 10 and j 0 read row 89. Pixels outside either texture are skipped
        // and leave the destination as it was.
        const int fromRow = fh - 1 - (sy + j), toRow = dh - 1 - (destY + j);
        if (fromRow < 0 || fromRow >= fh || toRow < 0 || toRow >= dh) continue;
        for (int i = 0; i < w; ++i) {
            const int fx = sx + i, tx = destX + i;
            if (fx < 0 || fx >= from->Width() || tx < 0 || tx >= destination.Width()) continue;
            destination.SetPixel(tx, toRow, from->GetPixel(fx, fromRow));
        }
    }
}

void Graphics::PushMatrix() {
    RenderSystem& rs = RenderSystem::Current();
    // Both matrices are saved as a pair, so one PopMatrix undoes any mix of the Load calls made
    // since.
    rs.MatrixStack().emplace_back(rs.projection, rs.modelView);
}

void Graphics::PopMatrix() {
    RenderSystem& rs = RenderSystem::Current();
    if (rs.MatrixStack().empty()) {
        Log::Error("[Graphics] PopMatrix without a matching PushMatrix");
        return;
    }
    std::tie(rs.projection, rs.modelView) = rs.MatrixStack().back();
    rs.MatrixStack().pop_back();
}

void Graphics::LoadPixelMatrix() {
    RenderSystem& rs = RenderSystem::Current();
    const Vector2 size = TargetSize(rs);
    // The height comes before 0, so y runs the other way from LoadOrtho's, and one unit is one
    // pixel of the active target or, without one, of the screen.
    rs.projection = Matrix4x4::Ortho(0, size.x, size.y, 0, -1, 100);
    rs.modelView = Matrix4x4::identity;
}

void Graphics::LoadOrtho() {
    RenderSystem& rs = RenderSystem::Current();
    rs.projection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 100);
    rs.modelView = Matrix4x4::identity;
}

void Graphics::LoadIdentity() {
    RenderSystem::Current().modelView = Matrix4x4::identity;
}

void Graphics::BeginQuads() {
    RenderSystem& rs = RenderSystem::Current();
    rs.inQuads = true;
    // Vertices left by a BeginQuads without End are dropped here.
    rs.pendingQuads.clear();
    rs.currentUV = Vector2();
}

void Graphics::TexCoord(Vector2 uv) {
    RenderSystem::Current().currentUV = uv;
}

void Graphics::Vertex(Vector3 position) {
    RenderSystem& rs = RenderSystem::Current();
    if (!rs.inQuads) {
        Log::Error("[Graphics] Vertex outside BeginQuads and End");
        return;
    }
    // Takes the coordinate set last, so TexCoord goes before its Vertex, and one call serves the
    // vertices that follow until the next.
    rs.pendingQuads.push_back({position, rs.currentUV});
}

void Graphics::End() {
    RenderSystem& rs = RenderSystem::Current();
    if (!rs.inQuads) return;
    rs.inQuads = false;
    DrawCommand c;
    c.kind = DrawCommandKind::Quads;
    c.target = rs.ActiveTarget();
    c.vertices = std::move(rs.pendingQuads);
    // A moved-from vector holds unspecified contents, so it is emptied explicitly.
    rs.pendingQuads.clear();
    // 10 vertices leave 10 % 4 = 2 over, so the first 8 are kept.
    if (size_t extra = c.vertices.size() % 4) {
        Log::Warning("[Graphics] immediate quads end with " + std::to_string(extra) +
                     " vertices of an incomplete quad; they are dropped");
        c.vertices.resize(c.vertices.size() - extra);
    }
    rs.AddCommand(std::move(c));
}

}  // namespace engine
