#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/GuiPass.h"
#include "engine/render/Light.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderPasses.h"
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
    // The screen is drawn once the GUI pass has recorded its labels, which lie over everything.
    runtime.AddPhaseHook(
        FramePhase::Render,
        [self] {
            self->screenStale_ = true;
            if (drawEveryFrame) self->DrawScreen();
        },
        kCameraPassOrder, HookAt::AfterWork);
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
    sources_.push_back({&source, Handle<Component>(&owner), dynamic_cast<Renderer*>(&source), UINT32_MAX});
}

void RenderSystem::RemoveSource(DrawSource& source) {
    std::erase_if(sources_, [&](const Source& s) { return s.source == &source; });
}

namespace {

// The sky a camera clears to: its own Skybox component's material, else the scene's.
std::shared_ptr<Material> SkyOf(const Camera& camera, const RenderSettings& settings) {
    if (const auto* own = camera.Owner().Get<Skybox>(); own && own->IsActiveAndEnabled() && own->material)
        return own->material;
    return settings.skybox;
}

// Ready for another draw: every field as a new item's (DrawItem's defaults), the strings and lists
// keeping their room.
void Empty(DrawItem& item) {
    item.kind = DrawKind::Renderer;
    item.source.Reset();
    item.name.clear();
    item.layer = 0;
    item.sortingLayerId = 0;
    item.sortingLayerValue = 0;
    item.sortingOrder = 0;
    item.distance = 0;
    item.rendererKind.clear();
    item.materials.clear();
    item.hasBlockTint = false;
    item.blockTint = Color::white;
    item.blockFloats.clear();
    item.hasBlockTextureST = false;
    item.blockTextureST = Vector4(1, 1, 0, 0);
    item.bounds = Bounds();
    item.mesh.reset();
    item.localToWorld = Matrix4x4::identity;
    item.joints.clear();
    item.billboards.clear();
    item.ribbon.clear();
    item.ribbonWidths[0] = item.ribbonWidths[1] = 0;
    item.hasSprite = false;
    item.spriteTexture.reset();
    item.spriteColor = Color::white;
    item.canvasToWorld = Matrix4x4::identity;
    item.batches = CanvasBatchList();
}

// Lets go of the canvases' batches, so that a canvas changes its kept batches in place.
void ReleaseBatches(std::vector<DrawItem>& items) {
    for (DrawItem& item : items)
        item.batches = CanvasBatchList();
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
    for (const Source& source : sources_) {
        Renderer* renderer = source.renderer;
        if (!renderer || !source.owner || !renderer->DrawnBy(camera)) continue;
        for (const auto& c : renderer->Owner().Components())
            if (dynamic_cast<RenderObjectHandler*>(c.get()) && c->IsActiveAndEnabled())
                handlers.emplace_back(c.get());
    }
    for (const Handle<Component>& h : handlers)
        if (Component* c = h.Get())
            Runtime::Guard(*c, "render object",
                           [&] { dynamic_cast<RenderObjectHandler*>(c)->OnWillRenderObject(); });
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
        Runtime::Guard(*c, "render image",
                       [&] { dynamic_cast<ImageEffect*>(c)->OnRenderImage(source, destination); });
        ReleaseTemporary(source);
    }
}

void RenderSystem::Record(const Camera& camera, bool onDemand, CameraDraw& d) {
    const Handle<Camera> outer = current_;
    current_.Reset(const_cast<Camera*>(&camera));
    WillRender(camera);
    d.invertCulling = invertCulling;
    d.effects.clear();
    for (const auto& c : camera.Owner().Components())
        if (auto* e = dynamic_cast<CameraEffect*>(c.get()); e && e->IsActiveAndEnabled())
            d.effects.push_back(e->EffectName());
    d.camera.Reset(const_cast<Camera*>(&camera));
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
    d.replacementShader.clear();
    d.replacementTag.clear();
    if (const std::shared_ptr<Shader>& replacement = camera.ReplacementShader()) {
        d.replacementShader = replacement->GetName();
        d.replacementTag = camera.ReplacementTag();
    }
    d.depthTexture = DepthTextureFor(camera);
    d.clipToPlane = camera.clipToPlane;
    d.clipPlane = camera.clipPlane;
    d.sky = d.clearFlags == CameraClearFlags::Skybox ? SkyOf(camera, settings_) : nullptr;
    RecordItems(&camera, d.items);
    const std::optional<CameraFog> outerFog = std::exchange(cameraFog_, std::nullopt);
    RenderImage(camera);
    d.hasFog = cameraFog_.has_value();
    d.fog = cameraFog_.value_or(CameraFog());
    cameraFog_ = outerFog;
    current_ = outer;
}

void RenderSystem::RecordItems(const Camera* camera, std::vector<DrawItem>& items) {
    // The drawn sources are recorded in the order of their places in the last list they were
    // recorded into (new ones after, as they came), so that from frame to frame the items come
    // nearly in drawing order and sorting them costs little.
    drawnSources_.clear();
    for (size_t i = 0; i < sources_.size(); ++i) {
        const Source& source = sources_[i];
        if (source.owner && (camera ? source.source->DrawnBy(*camera) : source.source->DrawnAsOverlay()))
            drawnSources_.push_back(static_cast<uint32_t>(i));
    }
    const size_t n = drawnSources_.size();
    auto lastPlace = [&](uint32_t i) { return std::min<size_t>(sources_[i].lastPlace, n); };
    placeCounts_.assign(n + 2, 0);
    for (uint32_t i : drawnSources_)
        ++placeCounts_[lastPlace(i) + 1];
    for (size_t p = 1; p < placeCounts_.size(); ++p)
        placeCounts_[p] += placeCounts_[p - 1];
    inLastPlaces_.resize(n);
    for (uint32_t i : drawnSources_)
        inLastPlaces_[placeCounts_[lastPlace(i)]++] = i;

    // The items of an earlier draw are filled again; those left over wait for the next one.
    while (items.size() < n) {
        if (spareItems_.empty()) {
            // Items go from source to source as places change: a new one has room for the
            // usual names, so that taking another's name seldom needs more.
            DrawItem& fresh = items.emplace_back();
            fresh.name.reserve(64);
            fresh.rendererKind.reserve(32);
        } else {
            items.push_back(std::move(spareItems_.back()));
            spareItems_.pop_back();
        }
    }
    while (items.size() > n) {
        Empty(items.back());
        spareItems_.push_back(std::move(items.back()));
        items.pop_back();
    }
    sortKeys_.clear();
    for (size_t k = 0; k < n; ++k) {
        DrawSource* s = sources_[inLastPlaces_[k]].source;
        DrawItem& item = items[k];
        Empty(item);
        s->Record(camera, item);
        // A distance that is no number draws as the nearest.
        const float distance =
            std::isnan(item.distance) ? -std::numeric_limits<float>::infinity() : item.distance;
        sortKeys_.push_back({item.sortingLayerValue, item.sortingOrder, distance, s->DrawSequence(),
                             static_cast<uint32_t>(k), inLastPlaces_[k]});
    }

    // Sorting layer, then order within it, then far before near, then creation.
    auto before = [](const SortKey& a, const SortKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.sequence != b.sequence) return a.sequence < b.sequence;
        return a.index < b.index;
    };
    // Nearly sorted, an insertion sort is quick; past a few moves a key the keys were not.
    size_t moves = 0;
    const size_t budget = 4 * n + 64;
    bool nearlySorted = true;
    for (size_t k = 1; k < n && nearlySorted; ++k) {
        const SortKey key = sortKeys_[k];
        size_t j = k;
        for (; j > 0 && before(key, sortKeys_[j - 1]); --j) {
            sortKeys_[j] = sortKeys_[j - 1];
            if (++moves > budget) {
                nearlySorted = false;
                --j;
                break;
            }
        }
        sortKeys_[j] = key;
    }
    if (!nearlySorted) std::sort(sortKeys_.begin(), sortKeys_.end(), before);

    // Each item to its place, along the cycles of the order: an item already in place stays.
    for (size_t k = 0; k < n; ++k) {
        if (sortKeys_[k].index == k) continue;
        DrawItem held = std::move(items[k]);
        size_t at = k;
        for (;;) {
            const size_t from = sortKeys_[at].index;
            sortKeys_[at].index = static_cast<uint32_t>(at);
            if (from == k) {
                items[at] = std::move(held);
                break;
            }
            items[at] = std::move(items[from]);
            at = from;
        }
    }
    for (size_t k = 0; k < n; ++k)
        sources_[sortKeys_[k].source].lastPlace = static_cast<uint32_t>(k);
}

void RenderSystem::SetCameraFog(const CameraFog& fog) {
    if (current_) cameraFog_ = fog;
}

std::vector<LightRecord> RenderSystem::LightsNow() const {
    std::vector<LightRecord> out;
    CollectLights(out);
    return out;
}

std::vector<ProjectorRecord> RenderSystem::ProjectorsNow() const {
    std::vector<ProjectorRecord> out;
    CollectProjectors(out);
    return out;
}

void RenderSystem::CollectLights(std::vector<LightRecord>& out) const {
    out.clear();
    for (const Handle<Light>& h : lights_) {
        const Light* l = h.Get();
        if (!l || !l->IsActiveAndEnabled()) continue;
        const Transform& t = l->GetTransform();
        out.push_back({Handle<Component>(const_cast<Light*>(l)), static_cast<int>(l->type), l->color,
                       l->intensity, l->bounceIntensity, l->range, l->spotAngle, l->cullingMask, t.Position(),
                       t.Forward()});
    }
}

void RenderSystem::CollectProjectors(std::vector<ProjectorRecord>& out) const {
    out.clear();
    for (const Handle<Projector>& h : projectors_) {
        const Projector* p = h.Get();
        if (!p || !p->IsActiveAndEnabled()) continue;
        const Transform& t = p->GetTransform();
        // Seen from the projector as a camera sees: looking down -z of its space.
        Matrix4x4 flip = Matrix4x4::identity;
        flip(2, 2) = -1.0f;
        out.push_back({Handle<Component>(const_cast<Projector*>(p)), p->material, p->ignoreLayers,
                       p->nearClipPlane, p->farClipPlane, p->fieldOfView, p->aspectRatio, p->orthographicSize,
                       p->orthographic, t.Position(), t.Forward(),
                       flip * Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one).inverse()});
    }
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
        it = depthTextures_.insert(depthTextures_.end(),
                                   {Handle<Camera>(const_cast<Camera*>(&camera)), nullptr});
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
    CameraDraw draw;
    Record(camera, true, draw);
    onDemand_.push_back(std::move(draw));
    // Drawn at once, against a depth of its own.
    if (const CameraDraw& d = onDemand_.back(); d.target)
        if (RenderPasses* passes = RenderPasses::Ready(); passes && passes->Begin(*d.target)) {
            passes->DrawCamera(d, LightsNow(), settings_, ProjectorsNow());
            passes->Finish();
        }
    return onDemand_.back();
}

void RenderSystem::RecordFrame() {
    // The last record lets go of what it holds first, so that draw sources that keep their draws
    // (canvases) change them in place unless someone else still holds them. Its lists are made
    // again in place: the camera draws and their items keep their room from frame to frame.
    last_.onDemand.swap(onDemand_);
    onDemand_.clear();
    last_.cameras.swap(next_.cameras);
    last_.overlay.swap(next_.overlay);
    for (CameraDraw& d : next_.cameras)
        ReleaseBatches(d.items);
    ReleaseBatches(next_.overlay);
    byDepth_.clear();
    ForEachCamera([&](Camera& c) { byDepth_.push_back(&c); });
    Camera::SortByDepth(byDepth_);
    next_.cameras.resize(byDepth_.size());
    for (size_t i = 0; i < byDepth_.size(); ++i)
        Record(*byDepth_[i], false, next_.cameras[i]);
    RecordItems(nullptr, next_.overlay);
    last_.cameras.swap(next_.cameras);
    last_.overlay.swap(next_.overlay);
    last_.frame = runtime_.GetClock().frameCount;
    CollectLights(last_.lights);
    CollectProjectors(last_.projectors);
    last_.settings = settings_;
    // Debug draws of no duration last through the render of the frame they were made in.
    const double now = runtime_.GetClock().time;
    std::erase_if(lines_, [&](const DebugDraw::Line& l) { return l.until < now; });
    std::erase_if(spheres_, [&](const DebugDraw::Sphere& s) { return s.until < now; });
    // Render textures get their pixels with the pass (kept on the GPU until they are read); the
    // screen waits for a read unless every frame is drawn. Cameras drawing into one texture share
    // its depth through the pass. The GPU is asked for only when something is to be drawn.
    screenStale_ = true;
    const bool targets = std::any_of(last_.cameras.begin(), last_.cameras.end(),
                                     [](const CameraDraw& d) { return d.target != nullptr; });
    if (targets)
        if (RenderPasses* passes = RenderPasses::Ready()) {
            for (const CameraDraw& d : last_.cameras)
                if (d.target && passes->Begin(*d.target))
                    passes->DrawCamera(d, last_.lights, last_.settings, last_.projectors);
            passes->Finish();
        }
    RenderPasses::Collect();
}

const GuiPass* RenderSystem::Gui() const {
    const GuiPass* gui = GuiPass::CurrentOrNull();
    return gui && &gui->Owner() == &runtime_ ? gui : nullptr;
}

bool RenderSystem::ScreenShowsAnything() const {
    if (!last_.overlay.empty()) return true;
    if (const GuiPass* gui = Gui(); gui && (!gui->Labels().empty() || !gui->Buttons().empty())) return true;
    return std::any_of(last_.cameras.begin(), last_.cameras.end(),
                       [](const CameraDraw& d) { return !d.target; });
}

void RenderSystem::DrawScreen() {
    const DeviceFacts& device = Application::Get().device;
    const int w = std::max(device.screenWidth, 0), h = std::max(device.screenHeight, 0);
    if (!screen_ || screen_->Width() != w || screen_->Height() != h)
        screen_ = std::make_shared<Texture>("Screen", w, h, TextureFormat::RGBA32);
    screenStale_ = false;
    // A screen that shows nothing is opaque black without a GPU; so is one nothing can draw.
    RenderPasses* passes = ScreenShowsAnything() ? RenderPasses::Ready() : nullptr;
    // A screen shows no transparency: a camera that clears to a see-through colour (the default
    // background) leaves its colour, not holes, in the picture.
    if (!passes || !passes->Begin(*screen_, {true, true})) {
        screen_->SetPixels32(std::vector<Color32>(size_t(w) * h, Color32(0, 0, 0, 255)));
        return;
    }
    for (const CameraDraw& d : last_.cameras) {
        if (d.target) continue;
        passes->DrawCamera(d, last_.lights, last_.settings, last_.projectors);
        passes->DrawLines(d, lines_);
    }
    passes->DrawOverlay(last_.overlay);
    if (const GuiPass* gui = Gui()) {
        passes->DrawGui(gui->Labels());
        passes->DrawGui(gui->Buttons());
    }
    passes->Finish();
}

std::shared_ptr<Texture> RenderSystem::ScreenPixels() {
    const DeviceFacts& device = Application::Get().device;
    const int w = std::max(device.screenWidth, 0), h = std::max(device.screenHeight, 0);
    if (!screen_ || screenStale_ || screen_->Width() != w || screen_->Height() != h) DrawScreen();
    return screen_;
}

void RenderSystem::AddCommand(DrawCommand command) {
    command.frame = runtime_.GetClock().frameCount;
    command.projection = projection;
    command.modelView = modelView;
    // Commands into render textures are drawn at once; those to the screen stay in the log only.
    if (command.target && command.kind != DrawCommandKind::Clear)
        if (RenderPasses* passes = RenderPasses::Ready()) passes->DrawCommand(command, *command.target);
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
