#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/render/Raster.h"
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
    for (auto& h : cameras_)
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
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

CameraDraw RenderSystem::Record(const Camera& camera, bool onDemand) const {
    CameraDraw d;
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
    d.onDemand = onDemand;
    std::vector<uint64_t> sequence;
    for (DrawSource* s : LiveSources()) {
        if (!s->DrawnBy(camera)) continue;
        DrawItem item;
        s->Record(&camera, item);
        d.items.push_back(std::move(item));
        sequence.push_back(s->DrawSequence());
    }
    SortItems(d.items, sequence);
    return d;
}

CameraDraw RenderSystem::RenderCamera(const Camera& camera) {
    onDemand_.push_back(Record(camera, true));
    if (onDemand_.back().target) Raster::DrawCamera(onDemand_.back(), *onDemand_.back().target);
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
    last_ = std::move(record);
    // Render textures get their pixels with the pass; the screen's wait for a read.
    for (const CameraDraw& d : last_.cameras)
        if (d.target) Raster::DrawCamera(d, *d.target);
    screenStale_ = true;
}

std::shared_ptr<Texture> RenderSystem::ScreenPixels() {
    const DeviceFacts& device = Application::Get().device;
    const int w = std::max(device.screenWidth, 0), h = std::max(device.screenHeight, 0);
    if (screen_ && !screenStale_ && screen_->Width() == w && screen_->Height() == h) return screen_;
    if (!screen_ || screen_->Width() != w || screen_->Height() != h)
        screen_ = std::make_shared<Texture>("Screen", w, h, TextureFormat::RGBA32);
    std::vector<Color32> black(size_t(w) * h, Color32(0, 0, 0, 255));
    screen_->SetPixels32(black);
    for (const CameraDraw& d : last_.cameras)
        if (!d.target) Raster::DrawCamera(d, *screen_);
    Raster::DrawOverlay(last_.overlay, *screen_);
    screenStale_ = false;
    return screen_;
}

void RenderSystem::AddCommand(DrawCommand command) {
    command.frame = runtime_.GetClock().frameCount;
    command.projection = projection;
    command.modelView = modelView;
    // Commands into render textures are drawn at once; those to the screen stay in the log only.
    if (command.target) Raster::DrawCommand(command, *command.target);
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
