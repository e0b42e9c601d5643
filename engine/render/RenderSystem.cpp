#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Light.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace engine {

RenderSystem::RenderSystem(Runtime& runtime) : runtime_(runtime) {}

void RenderSystem::Install(Runtime& runtime, const std::shared_ptr<RenderSystem>& self) {
    runtime.AddPhaseHook(
        FramePhase::Render, [self] { self->RecordFrame(); }, kCameraPassOrder);
}

void RenderSystem::AddCamera(Camera& camera) {
    for (auto& h : cameras_)
        if (h.Get() == &camera) return;
    cameras_.emplace_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    std::erase_if(cameras_, [&](const Handle<Camera>& h) { return !h || h.Get() == &camera; });
}

std::vector<Camera*> RenderSystem::Cameras() const {
    std::vector<Camera*> out;
    ForEachCamera([&](Camera& c) { out.push_back(&c); });
    return out;
}

void RenderSystem::AddSource(DrawSource& source, Component& owner) {
    for (const Source& s : sources_)
        if (s.source == &source) return;
    sources_.push_back({&source, Handle<Component>(&owner)});
}

void RenderSystem::RemoveSource(DrawSource& source) {
    std::erase_if(sources_, [&](const Source& s) { return s.source == &source; });
}

std::vector<DrawSource*> RenderSystem::LiveSources() const {
    std::vector<DrawSource*> out;
    for (const Source& s : sources_)
        if (s.owner) out.push_back(s.source);
    return out;
}

namespace {

// The sky a camera clears to: its own Skybox component's material, else the scene's.
std::shared_ptr<Material> SkyOf(const Camera& camera, const RenderSettings& settings) {
    if (const auto* own = camera.Owner().Get<Skybox>(); own && own->IsActiveAndEnabled() && own->material)
        return own->material;
    return settings.skybox;
}

void SortItems(std::vector<DrawItem>& items, const std::vector<uint64_t>& sequence) {
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting layer, then order within it, then far before near, then creation.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const DrawItem& x = items[a];
        const DrawItem& y = items[b];
        if (x.sortingLayerValue != y.sortingLayerValue) return x.sortingLayerValue < y.sortingLayerValue;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.distance != y.distance) return x.distance > y.distance;
        return sequence[a] < sequence[b];
    });
    std::vector<DrawItem> sorted;
    sorted.reserve(items.size());
    for (size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

}  // namespace

void RenderSystem::AddLight(Light& light) {
    for (auto& h : lights_)
        if (h.Get() == &light) return;
    lights_.emplace_back(&light);
}
void RenderSystem::RemoveLight(Light& light) {
    std::erase_if(lights_, [&](const Handle<Light>& h) { return !h || h.Get() == &light; });
}
void RenderSystem::AddProjector(Projector& projector) {
    for (auto& h : projectors_)
        if (h.Get() == &projector) return;
    projectors_.emplace_back(&projector);
}
void RenderSystem::RemoveProjector(Projector& projector) {
    std::erase_if(projectors_, [&](const Handle<Projector>& h) { return !h || h.Get() == &projector; });
}

void RenderSystem::WillRender(const Camera& camera) {
    // The handlers of the objects whose renderers this camera draws, once each.
    std::vector<Handle<Component>> handlers;
    for (DrawSource* s : LiveSources()) {
        auto* renderer = dynamic_cast<Renderer*>(s);
        if (!renderer || !s->DrawnBy(camera)) continue;
        for (const auto& c : renderer->Owner().Components())
            if (dynamic_cast<RenderObjectHandler*>(c.get()) && c->IsActiveAndEnabled()) handlers.emplace_back(c.get());
    }
    for (const Handle<Component>& h : handlers)
        if (Component* c = h.Get())
            Runtime::Guard(*c, "render object", [&] { dynamic_cast<RenderObjectHandler*>(c)->OnWillRenderObject(); });
}

void RenderSystem::RenderImage(const Camera& camera) {
    std::vector<Handle<Component>> effects;
    for (const auto& c : camera.Owner().Components())
        if (dynamic_cast<ImageEffect*>(c.get()) && c->IsActiveAndEnabled()) effects.emplace_back(c.get());
    if (effects.empty()) return;
    RenderTextureDescriptor d;
    d.width = std::max(camera.PixelWidth(), 1);
    d.height = std::max(camera.PixelHeight(), 1);
    d.depthBits = 24;
    auto destination = std::dynamic_pointer_cast<RenderTexture>(camera.targetTexture);
    for (const Handle<Component>& h : effects) {
        Component* c = h.Get();
        if (!c) continue;
        auto source = GetTemporary(d);
        Runtime::Guard(*c, "render image", [&] { dynamic_cast<ImageEffect*>(c)->OnRenderImage(source, destination); });
        ReleaseTemporary(source);
    }
}

CameraDraw RenderSystem::Record(const Camera& camera, bool onDemand) {
    const Handle<Camera> outer = current_;
    current_.Reset(const_cast<Camera*>(&camera));
    WillRender(camera);
    CameraDraw d;
    d.invertCulling = invertCulling;
    for (const auto& c : camera.Owner().Components())
        if (auto* e = dynamic_cast<CameraEffect*>(c.get()); e && e->IsActiveAndEnabled()) d.effects.push_back(e->EffectName());
    d.camera = Handle<Camera>(const_cast<Camera*>(&camera));
    d.name = camera.GetName();
    d.depth = camera.depth;
    d.cullingMask = camera.cullingMask;
    d.clearFlags = camera.clearFlags;
    d.background = camera.backgroundColor;
    d.target = camera.targetTexture;
    d.pixelRect = camera.PixelRect();
    d.worldToCamera = camera.WorldToCameraMatrix();
    d.projection = camera.ProjectionMatrix();
    d.cullingMatrix = camera.CullingMatrix();
    d.onDemand = onDemand;
    if (const std::shared_ptr<Shader>& replacement = camera.ReplacementShader()) {
        d.replacementShader = replacement->GetName();
        d.replacementTag = camera.ReplacementTag();
    }
    d.depthTexture = DepthTextureFor(camera);
    d.clipToPlane = camera.clipToPlane;
    d.clipPlane = camera.clipPlane;
    if (d.clearFlags == CameraClearFlags::Skybox) d.sky = SkyOf(camera, settings_);
    std::vector<uint64_t> sequence;
    for (DrawSource* s : LiveSources()) {
        if (!s->DrawnBy(camera)) continue;
        DrawItem item;
        s->Record(&camera, item);
        d.items.push_back(std::move(item));
        sequence.push_back(s->DrawSequence());
    }
    SortItems(d.items, sequence);
    const std::optional<CameraFog> outerFog = std::exchange(cameraFog_, std::nullopt);
    RenderImage(camera);
    if (cameraFog_) d.hasFog = true, d.fog = *cameraFog_;
    cameraFog_ = outerFog;
    current_ = outer;
    return d;
}

void RenderSystem::SetCameraFog(const CameraFog& fog) {
    if (current_) cameraFog_ = fog;
}

std::vector<LightRecord> RenderSystem::LightsNow() const {
    std::vector<LightRecord> out;
    for (const Handle<Light>& h : lights_) {
        const Light* l = h.Get();
        if (!l || !l->IsActiveAndEnabled()) continue;
        const Transform& t = l->GetTransform();
        out.push_back({Handle<Component>(const_cast<Light*>(l)), static_cast<int>(l->type), l->color, l->intensity,
                       l->bounceIntensity, l->range, l->spotAngle, l->cullingMask, t.Position(), t.Forward()});
    }
    return out;
}

std::vector<ProjectorRecord> RenderSystem::ProjectorsNow() const {
    std::vector<ProjectorRecord> out;
    for (const Handle<Projector>& h : projectors_) {
        const Projector* p = h.Get();
        if (!p || !p->IsActiveAndEnabled()) continue;
        const Transform& t = p->GetTransform();
        // Seen from the projector as a camera sees: looking down -z of its space.
        Matrix4x4 flip = Matrix4x4::identity;
        flip(2, 2) = -1.0f;
        out.push_back({Handle<Component>(const_cast<Projector*>(p)), p->material, p->ignoreLayers, p->nearClipPlane,
                       p->farClipPlane, p->fieldOfView, p->aspectRatio, p->orthographicSize, p->orthographic,
                       t.Position(), t.Forward(), flip * Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one).inverse()});
    }
    return out;
}

std::shared_ptr<Texture> RenderSystem::DepthTextureFor(const Camera& camera) {
    std::erase_if(depthTextures_, [](const auto& e) { return !e.first; });
    auto it = std::find_if(depthTextures_.begin(), depthTextures_.end(),
                           [&](const auto& e) { return e.first.Get() == &camera; });
    if (camera.depthTextureMode != DepthTextureMode::Depth) {
        if (it != depthTextures_.end()) depthTextures_.erase(it);
        return nullptr;
    }
    const int w = std::max(camera.PixelWidth(), 1), h = std::max(camera.PixelHeight(), 1);
    if (it == depthTextures_.end())
        it = depthTextures_.insert(depthTextures_.end(), {Handle<Camera>(const_cast<Camera*>(&camera)), nullptr});
    if (!it->second || it->second->Width() != w || it->second->Height() != h)
        it->second = std::make_shared<Texture>("CameraDepthTexture", w, h, TextureFormat::RGBA32);
    return it->second;
}

std::shared_ptr<Texture> RenderSystem::DepthTextureOf(const Camera& camera) const {
    for (const auto& [owner, texture] : depthTextures_)
        if (owner.Get() == &camera) return texture;
    return nullptr;
}

CameraDraw RenderSystem::RenderCamera(const Camera& camera) {
    onDemand_.push_back(Record(camera, true));
    // Drawn at once, against a depth of its own.
    if (const CameraDraw& d = onDemand_.back(); d.target)
        if (GlRenderer* gl = GlRenderer::Shared(); gl && gl->Begin(*d.target)) {
            gl->DrawCamera(d, LightsNow(), settings_, ProjectorsNow());
            gl->Finish();
        }
    return onDemand_.back();
}

void RenderSystem::RecordFrame() {
    // The last record lets go of what it holds first, so that draw sources that keep their draws
    // (canvases) change them in place unless someone else still holds them.
    last_.onDemand.clear();
    last_.cameras.clear();
    last_.overlay.clear();
    FrameRecord record;
    record.frame = runtime_.GetClock().frameCount;
    record.onDemand = std::move(onDemand_);
    onDemand_.clear();
    for (Camera* camera : Camera::AllByDepth())
        record.cameras.push_back(Record(*camera, false));
    std::vector<uint64_t> sequence;
    for (DrawSource* s : LiveSources()) {
        if (!s->DrawnAsOverlay()) continue;
        DrawItem item;
        s->Record(nullptr, item);
        record.overlay.push_back(std::move(item));
        sequence.push_back(s->DrawSequence());
    }
    SortItems(record.overlay, sequence);
    record.lights = LightsNow();
    record.projectors = ProjectorsNow();
    record.settings = settings_;
    // Debug draws of no duration last through the render of the frame they were made in.
    const double now = runtime_.GetClock().time;
    std::erase_if(lines_, [&](const DebugDraw::Line& l) { return l.until < now; });
    std::erase_if(spheres_, [&](const DebugDraw::Sphere& s) { return s.until < now; });
    last_ = std::move(record);
    // Render textures get their pixels with the pass; the screen waits for a read unless every
    // frame is drawn. Cameras drawing into one texture share its depth through the pass.
    screenStale_ = true;
    screenOnGpu_ = false;
    GlRenderer* gl = GlRenderer::Shared();
    if (!gl) return;
    for (const CameraDraw& d : last_.cameras)
        if (d.target && gl->Begin(*d.target)) gl->DrawCamera(d, last_.lights, last_.settings, last_.projectors);
    gl->Finish();
    if (drawEveryFrame) screenOnGpu_ = DrawScreen(*gl, false);
}

bool RenderSystem::DrawScreen(GlRenderer& gl, bool readBack) {
    const DeviceFacts& device = Application::Get().device;
    const int w = std::max(device.screenWidth, 0), h = std::max(device.screenHeight, 0);
    if (!screen_ || screen_->Width() != w || screen_->Height() != h)
        screen_ = std::make_shared<Texture>("Screen", w, h, TextureFormat::RGBA32);
    // A screen shows no transparency: a camera that clears to a see-through colour (the default
    // background) leaves its colour, not holes, in the picture.
    if (!gl.Begin(*screen_, {true, true})) return false;
    for (const CameraDraw& d : last_.cameras) {
        if (d.target) continue;
        gl.DrawCamera(d, last_.lights, last_.settings, last_.projectors);
        gl.DrawLines(d, lines_);
    }
    gl.DrawOverlay(last_.overlay);
    gl.Finish(readBack);
    return true;
}

std::shared_ptr<Texture> RenderSystem::ScreenPixels() {
    const DeviceFacts& device = Application::Get().device;
    const int w = std::max(device.screenWidth, 0), h = std::max(device.screenHeight, 0);
    if (screen_ && !screenStale_ && screen_->Width() == w && screen_->Height() == h) return screen_;
    GlRenderer* gl = GlRenderer::Shared();
    if (gl && screenOnGpu_ && screen_ && screen_->Width() == w && screen_->Height() == h) {
        gl->ReadBack(*screen_);
    } else if (!gl || !DrawScreen(*gl, true)) {
        // Nothing can draw it: opaque black.
        if (!screen_ || screen_->Width() != w || screen_->Height() != h)
            screen_ = std::make_shared<Texture>("Screen", w, h, TextureFormat::RGBA32);
        screen_->SetPixels32(std::vector<Color32>(size_t(w) * h, Color32(0, 0, 0, 255)));
    }
    screenOnGpu_ = false;
    screenStale_ = false;
    return screen_;
}

void RenderSystem::AddCommand(DrawCommand command) {
    command.frame = runtime_.GetClock().frameCount;
    command.projection = projection;
    command.modelView = modelView;
    // Commands into render textures are drawn at once; those to the screen stay in the log only.
    if (command.target)
        if (GlRenderer* gl = GlRenderer::Shared()) gl->DrawCommand(command, *command.target);
    commands_.push_back(std::move(command));
}

std::shared_ptr<RenderTexture> RenderSystem::GetTemporary(const RenderTextureDescriptor& d) {
    ++gets_;
    for (Temporary& t : pool_)
        if (!t.inUse && t.texture->Descriptor() == d) {
            t.inUse = true;
            return t.texture;
        }
    auto texture = std::make_shared<RenderTexture>(d, "TempBuffer " + std::to_string(++temporaryNames_));
    texture->Create();
    pool_.push_back({texture, true});
    return texture;
}

void RenderSystem::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    for (Temporary& t : pool_)
        if (t.texture == texture && t.inUse) {
            t.inUse = false;
            ++releases_;
            return;
        }
    Log::Error("[RenderTexture] ReleaseTemporary: " + (texture ? texture->GetName() : std::string("none")) +
               " is not a temporary texture in use");
}

size_t RenderSystem::TemporariesInUse() const {
    return static_cast<size_t>(
        std::count_if(pool_.begin(), pool_.end(), [](const Temporary& t) { return t.inUse; }));
}

}  // namespace engine
