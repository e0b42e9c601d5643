#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/RenderTexture.h"
#include "engine/world/RuntimeService.h"

namespace engine {

class GuiPass;
class Light;
class Material;
class Projector;
class Renderer;
class Runtime;

enum class DrawCommandKind { Blit, DrawTexture, Clear, Quads };

// A vertex of an immediate quad: position and uv0.
struct ImmediateVertex {
    Vector3 position;
    Vector2 uv;
};

// One draw command, in the order it was given. The projection and model-view matrices are those in
// force when it was given (see Graphics).
struct DrawCommand {
    DrawCommandKind kind = DrawCommandKind::Blit;
    int64_t frame = 0;
    std::shared_ptr<Texture> source;        // blit source, drawn texture
    std::shared_ptr<RenderTexture> target;  // none: the screen
    std::shared_ptr<Material> material;
    int pass = -1;
    Rect screenRect;              // DrawTexture: pixels, from the top left in a pixel matrix
    Rect sourceRect{0, 0, 1, 1};  // DrawTexture: normalised UV
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    bool clearDepth = false, clearColor = false;
    Color color;
    float depthValue = 1.0f;
    Matrix4x4 projection = Matrix4x4::identity;
    Matrix4x4 modelView = Matrix4x4::identity;
    std::vector<ImmediateVertex> vertices;  // Quads: groups of four
};

// Values every shader sees (set by the game, read by tests and the record).
struct ShaderGlobals {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, Matrix4x4, std::less<>> matrices;
    std::map<std::string, std::vector<float>, std::less<>> floatArrays;
    std::set<std::string, std::less<>> keywords;
    int maximumLOD = 2147483647;
};

// The rendering state of one runtime (RuntimeService): the draw sources, the per-frame record of
// every camera's draw, the draw command log, the temporary render texture pool, the active target
// and the shader globals. The camera pass runs in the render phase at kCameraPassOrder, after the
// canvas pass (order 0) and before the GUI pass.
class RenderSystem {
  public:
    static constexpr int kCameraPassOrder = 100;

    explicit RenderSystem(Runtime& runtime);
    void Install(Runtime& runtime, const std::shared_ptr<RenderSystem>& self);
    static RenderSystem& Current() { return RuntimeService<RenderSystem>::Current(); }
    static RenderSystem* Find() { return RuntimeService<RenderSystem>::Find(); }

    // The enabled cameras on active objects, in the order they were enabled.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    std::vector<Camera*> Cameras() const;
    // The same cameras in the same order, without making a list (per-frame lookups).
    template <class F>
    void ForEachCamera(F&& f) const {
        for (const auto& h : cameras_)
            if (auto* c = h.Get(); c && c->IsActiveAndEnabled()) f(*c);
    }

    // Lights and projectors while they are active and enabled (recorded with each frame).
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    void AddProjector(Projector& projector);
    void RemoveProjector(Projector& projector);
    // The camera whose draw is being recorded (its render hooks run then); none otherwise.
    Camera* CurrentCamera() const { return current_.Get(); }
    // Swaps front and back faces for what is drawn while set (recorded with each camera's draw).
    bool invertCulling = false;
    RenderSettings& Settings() { return settings_; }
    std::vector<DebugDraw::Line>& DebugLines() { return lines_; }
    std::vector<DebugDraw::Sphere>& DebugSpheres() { return spheres_; }

    // Sources of draws (renderers, canvases) while they are active and enabled.
    void AddSource(DrawSource& source, Component& owner);
    void RemoveSource(DrawSource& source);

    // The texture a camera's depth goes into while its depth-texture mode is depth (none
    // otherwise): RGBA32 of its pixel rect's size, written when the camera is drawn (with the
    // camera pass for a target, when the screen is drawn for the screen). Each pixel holds the
    // depth of the nearest opaque renderer from the near plane (0) to the far one (1) in 16 bits,
    // red the high byte, green the low byte; blue 0, alpha 255; where nothing is, 1.
    std::shared_ptr<Texture> DepthTextureOf(const Camera& camera) const;

    // The record of the last finished camera pass (empty before the first).
    const FrameRecord& LastFrame() const { return last_; }
    // Draws made on demand (a disabled camera rendered by a call) since the last camera pass; they
    // go into the next frame's record as onDemand draws, before its cameras.
    CameraDraw RenderCamera(const Camera& camera);
    // From a camera's image effect while its draw is recorded: the fog that draw shows in place
    // of the scene's (the last call wins); ignored outside a camera's draw.
    void SetCameraFog(const CameraFog& fog);
    // The camera pass itself: records every enabled camera by depth, then the overlay.
    void RecordFrame();

    // The screen's pixels (RGBA32, the device's screen size, opaque): the screen cameras of the
    // last camera pass, the overlay over them and the last GUI pass's labels over all, drawn on
    // the GPU (RenderPasses) on the first read after each frame's render phase, or at its end
    // when every frame is drawn, and read back when
    // its pixels are read. Cameras with a target texture draw into it during the pass (and when
    // rendered on demand). Without a GPU, or with nothing on it, the screen is black.
    std::shared_ptr<Texture> ScreenPixels();
    // Draws the screen in every frame, not only when it is read (process-wide).
    static inline bool drawEveryFrame = false;

    // The command log, every command since the last clear.
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    void ClearCommands() { commands_.clear(); }
    void AddCommand(DrawCommand command);

    // The temporary pool.
    std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& d);
    void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    int64_t LeakCount() const { return gets_ - releases_; }
    size_t TemporaryCount() const { return pool_.size(); }
    size_t TemporariesInUse() const;

    std::shared_ptr<RenderTexture> ActiveTarget() const { return active_; }
    void SetActiveTarget(std::shared_ptr<RenderTexture> t) { active_ = std::move(t); }

    ShaderGlobals& Globals() { return globals_; }

    // The immediate-mode matrices (see Graphics).
    std::vector<std::pair<Matrix4x4, Matrix4x4>>& MatrixStack() { return matrixStack_; }
    Matrix4x4 projection = Matrix4x4::identity;
    Matrix4x4 modelView = Matrix4x4::identity;
    std::vector<ImmediateVertex> pendingQuads;
    Vector2 currentUV;
    bool inQuads = false;

  private:
    struct Source {
        DrawSource* source;
        Handle<Component> owner;
        Renderer* renderer;  // the source as a renderer (its object's render hooks), or none
        uint32_t lastPlace;  // its place in the last list of items it was recorded into
    };
    struct Temporary {
        std::shared_ptr<RenderTexture> texture;
        bool inUse;
    };
    // Records the camera's draw into d, which may hold an earlier draw: every field is set again
    // and its lists keep their room.
    void Record(const Camera& camera, bool onDemand, CameraDraw& d);
    // The items of the live sources the camera draws (none: the overlay), in drawing order.
    void RecordItems(const Camera* camera, std::vector<DrawItem>& items);
    // The render hooks around a camera's draw.
    void WillRender(const Camera& camera);
    void RenderImage(const Camera& camera);
    // The lights and projectors active and enabled now, as a frame records them.
    void CollectLights(std::vector<LightRecord>& out) const;
    void CollectProjectors(std::vector<ProjectorRecord>& out) const;
    std::vector<LightRecord> LightsNow() const;
    std::vector<ProjectorRecord> ProjectorsNow() const;
    // The camera's depth texture for a draw now (made, or made again at a new size), or none.
    std::shared_ptr<Texture> DepthTextureFor(const Camera& camera);
    // The screen cameras, the overlay and the GUI labels into the screen's texture (black when
    // it shows nothing or cannot be drawn).
    void DrawScreen();
    bool ScreenShowsAnything() const;
    // The GUI record of this runtime, when one is alive.
    const GuiPass* Gui() const;

    Runtime& runtime_;
    std::vector<Handle<Camera>> cameras_;
    std::vector<Source> sources_;
    FrameRecord last_;
    // Kept between frames so that a warm frame allocates nothing: the lists a record is made in
    // (during the pass, the last record's, filled again in place), items no camera needed this
    // frame, the drawn sources in their last places, the sort's keys, and the cameras by depth.
    FrameRecord next_;
    std::vector<DrawItem> spareItems_;
    std::vector<uint32_t> drawnSources_, inLastPlaces_, placeCounts_;
    struct SortKey {
        int layer;
        int order;
        float distance;
        uint64_t sequence;
        uint32_t index;   // of the item
        uint32_t source;  // in sources_
    };
    std::vector<SortKey> sortKeys_;
    std::vector<Camera*> byDepth_;
    std::vector<CameraDraw> onDemand_;
    std::vector<DrawCommand> commands_;
    std::vector<Temporary> pool_;
    int64_t gets_ = 0;
    int64_t releases_ = 0;
    int temporaryNames_ = 0;
    std::shared_ptr<RenderTexture> active_;
    ShaderGlobals globals_;
    std::vector<Handle<Light>> lights_;
    std::vector<Handle<Projector>> projectors_;
    std::vector<std::pair<Handle<Camera>, std::shared_ptr<Texture>>> depthTextures_;
    Handle<Camera> current_;
    std::optional<CameraFog> cameraFog_;  // set by the current camera's image effects
    RenderSettings settings_;
    std::vector<DebugDraw::Line> lines_;
    std::vector<DebugDraw::Sphere> spheres_;
    std::shared_ptr<Texture> screen_;
    bool screenStale_ = true;
    std::vector<std::pair<Matrix4x4, Matrix4x4>> matrixStack_;
};

}  // namespace engine
