/*
 * Spawns a model through the resource manager, keeps it aligned with the doll object and takes it
 * apart again. Creation fills in the doll and loads the model at once or with a callback; updates
 * then copy the doll's placement to the model and pass the render texture to the raw image and the
 * pool camera, which is found by the doll's instance ID. Release works backwards through layers,
 * camera, texture, model and doll object. Dolls share two statics: the no-alpha material and the
 * list of names whose references ReDoReleaseResource drops later.
 */
#include "ui/preview/DollControl.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/assets/Material.h"
#include "engine/base/Error.h"
#include "engine/base/StaticState.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "engine/world/Transform.h"
#include "resources/ResourcesPorts.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/PooledActorCtrl.h"
#include "shell/DebugLog.h"
#include "shell/Port.h"
#include "ui/preview/RTCameraCtrl.h"

using ClientFramework::ResourceManager;

namespace {

// Walks the whole hierarchy below the object, since setting the layer of a parent does not reach
// its children; a null object is ignored, so callers may pass an empty model.
void SetLayerDeep(engine::SceneObject* object, int layer) {
    if (!object) return;
    object->SetLayer(layer);
    for (engine::Transform* child : object->GetTransform().Children())
        SetLayerDeep(&child->Owner(), layer);
}

}  // namespace

namespace {
const bool kRegistered = engine::StaticState::Register("DollControl", [] { DollControl::ResetClassState(); });
}  // namespace

// With the material dropped, the next doll's OnCreate loads it again.
void DollControl::ResetClassState() {
    RedoList().clear();
    NoAlpha().reset();
}

// A static inside the function is built on first use, so it is ready even when other static
// initialisers call in early.
std::shared_ptr<engine::Material>& DollControl::NoAlpha() {
    static std::shared_ptr<engine::Material> material;
    return material;
}

void DollControl::OnCreate() {
    // Loaded once for all dolls; while it is missing every new doll tries again.
    if (NoAlpha()) return;
    NoAlpha() = ResourceManager::LoadFromLocalRes<engine::Material>(kNoAlphaMaterialPath);
    if (!NoAlpha()) DebugLog::LogErrorFormat("[DollControl]!!!m_MatNoAlpha Error: m_MatNoAlpha not find!!!");
}

std::vector<std::string>& DollControl::RedoList() {
    static std::vector<std::string> list;
    return list;
}

engine::Animation* DollControl::AniCtrl() const {
    const engine::SceneObject* model = model_.Get();
    return model ? model->FindInChildren<engine::Animation>(true) : nullptr;
}

engine::SceneObject* DollControl::TextureRTObj() const {
    engine::RawImage* image = m_imageRT.Get();
    return image ? &image->Owner() : nullptr;
}

DollControl* DollControl::CreateDoll(const std::string& modelName, int32_t modelScale,
                                     const std::string& objName, engine::Transform* parent, DollTypeEnum type,
                                     bool navAgent, bool uiShow, bool collider) {
    engine::SceneObject* object = engine::SceneObject::Create(objName);
    if (parent) object->GetTransform().SetParent(parent, false);
    object->GetTransform().SetLocalPosition(engine::Vector3::zero);
    DollControl* doll = object->GetOrAdd<DollControl>();
    // Release destroys the object held here, so it has to be set for the doll object to go away
    // with its model.
    doll->doll_.Reset(object);
    doll->ModelName = modelName;
    doll->DollType = type;
    doll->ModelScale = modelScale;
    doll->IsUIShow = uiShow;
    doll->AddWalking(navAgent, collider);
    // An empty name or the kind None gives a doll object without a model.
    if (!modelName.empty() && type != DollTypeEnum::None) {
        doll->actor_.Reset(
            ResourceManager::LoadPrefabSyncAndCreateActorCtrl(1, 1, 0, 0, 0, 1, 0, modelName, modelScale));
        if (PooledActorCtrl* actor = doll->actor_.Get()) doll->model_.Reset(&actor->Owner());
        doll->SyncModelTransform();
    }
    object->SetLayer(engine::Layers::IndexOf("UI"));
    if (doll->model_ && uiShow) SetLayerDeep(doll->model_.Get(), engine::Layers::IndexOf("UI"));
    return doll;
}

DollControl* DollControl::CreateDollAsync(const std::string& modelName, int32_t modelScale,
                                          const std::string& objName, engine::Transform* parent,
                                          engine::Vector3 localPos, engine::Vector3 localEuler,
                                          DollTypeEnum type, bool navAgent, bool uiShow, bool collider,
                                          LoadedAction loaded, bool usePoolCamera, int32_t rtWidth,
                                          int32_t rtHeight) {
    engine::SceneObject* object = engine::SceneObject::Create(objName);
    DollControl* doll = object->Add<DollControl>();
    if (usePoolCamera) {
        // The pool camera becomes the parent only when the caller named none; with a parent given
        // it is still requested, and the doll stays where the caller wants it.
        if (engine::SceneObject* camera = RTCameraCtrl::GetRTCamreaObj(doll->GetInstanceID());
            camera && !parent)
            parent = &camera->GetTransform();
        doll->rtWidth_ = rtWidth;
        doll->rtHeight_ = rtHeight;
    }
    engine::Transform& t = object->GetTransform();
    if (parent) t.SetParent(parent, false);
    t.SetLocalPosition(localPos);
    t.SetLocalRotation(engine::Quaternion::Euler(localEuler));
    // The scale is a percentage: 150 becomes 1.5 on all three axes.
    const float scale = static_cast<float>(modelScale) / 100.0f;
    t.SetLocalScale({scale, scale, scale});
    doll->doll_.Reset(object);
    doll->ModelName = modelName;
    doll->DollType = type;
    doll->ModelScale = modelScale;
    doll->IsUIShow = uiShow;
    doll->AddWalking(navAgent, collider);
    // The load may outlast the doll, so the callback holds a handle and looks the doll up again
    // instead of keeping the raw pointer.
    engine::Handle<DollControl> self(doll);
    doll->LoadModelAsync(false, [self, loaded, uiShow] {
        DollControl* d = self.Get();
        // A doll that is gone or released at this point does not reach the caller's callback.
        if (!d || d->ReleaseIfPending()) return;
        if (d->model_) {
            if (d->DollType == DollTypeEnum::UIShowRt)
                d->ShowInTexture();
            else if (uiShow)
                d->SetLayerID(engine::Layers::IndexOf("UI"));
        }
        // Called even when no model came out of the load, so the callback has to check ModelObj.
        // With an empty name or the kind None no load starts and it is not called.
        if (loaded) loaded(d);
    });
    if (type == DollTypeEnum::UIShowRt)
        object->SetLayer(engine::Layers::IndexOf("UIRT"));
    else if (uiShow)
        object->SetLayer(engine::Layers::IndexOf("UI"));
    return doll;
}

void DollControl::AddWalking(bool navAgent, bool collider) {
    if (!navAgent) return;  // a collider comes only with an agent: a doll that walks
    engine::SceneObject& object = Owner();
    engine::NavAgent* agent = object.GetOrAdd<engine::NavAgent>();
    agent->radius = 0.1f;
    agent->obstacleAvoidance = engine::ObstacleAvoidance::None;
    navAgent_.Reset(agent);
    if (!collider) return;
    engine::CapsuleCollider* capsule = object.GetOrAdd<engine::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(1.7f);
    // The centre sits at half the height, 0.85, so the capsule's bottom is at the doll's origin
    // and not below it.
    capsule->SetCenter({0, 1.7f * 0.5f, 0});
}

// Release raises the flag only when there is neither an actor nor a running load, so it is a load
// begun afterwards, as by TryReCreateDoll, that finds it set. The flag is cleared first, and
// Release then sees the actor that has just arrived.
bool DollControl::ReleaseIfPending() {
    if (!releasePending_) return false;
    releasePending_ = false;
    Release();
    return true;
}

// Prepares the layer, the texture and the camera only; the raw image receives the texture in
// RefreshImageRT on a following update. SetLayerID also stores the mask that is passed to the
// camera there.
void DollControl::ShowInTexture() {
    SetLayerID(engine::Layers::IndexOf("UIRT"));
    // A texture held from an earlier model goes back before the next is taken, so re-creating a
    // doll does not leak one per model.
    GiveTextureBack();
    renderTexture_ =
        engine::RenderTexture::GetTemporary(rtWidth_, rtHeight_, RTCameraCtrl::texture_depth,
                                            RTCameraCtrl::rt_texture_format, RTCameraCtrl::antiAliasing);
    if (engine::SceneObject* camera = RTCameraCtrl::GetRTCamreaObj(GetInstanceID())) camera->SetActive(true);
}

void DollControl::GiveTextureBack() {
    if (!renderTexture_) return;
    // The image is cleared only if it still shows this texture, and before the release, because a
    // temporary texture may be handed out again to another user.
    if (engine::RawImage* image = m_imageRT.Get(); image && image->GetTexture() == renderTexture_)
        image->SetTexture(nullptr);
    engine::RenderTexture::ReleaseTemporary(renderTexture_);
    renderTexture_.reset();
}

void DollControl::LoadModelAsync(bool updatePos, std::function<void()> then) {
    if (ModelName.empty() || DollType == DollTypeEnum::None) return;
    const engine::Transform& t = GetTransform();
    const engine::Vector3 at = t.Position();
    // Turns the yaw from degrees to radians; its sine and cosine are passed as the facing
    // direction. A yaw of 90 gives about 1.5708 and so (1, 0), a yaw of 0 gives (0, 1), the pair
    // CreateDoll passes.
    const float angle = t.LocalRotation().eulerAngles().y * 0.017453292f;
    engine::Handle<DollControl> self(this);
    loadHandle_ = ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(
        1, 1, at.x, at.y, at.z, std::sin(angle), std::cos(angle), ModelName, ModelScale,
        [self, updatePos, then](const ClientFramework::LoadedResource& loaded) {
            DollControl* d = self.Get();
            if (!d) return;
            // If the loaded object is no PooledActorCtrl, the actor stays empty, yet the steps
            // below still run and the load counts as finished.
            d->actor_.Reset(dynamic_cast<PooledActorCtrl*>(loaded.object));
            if (PooledActorCtrl* actor = d->actor_.Get()) d->model_.Reset(&actor->Owner());
            if (updatePos) d->SyncModelTransform();
            // Cleared before the continuation, which may call Release: a handle still set there
            // would make Release treat the finished load as one to cancel.
            d->loadHandle_ = 0;
            if (then) then();
        });
}

void DollControl::TryReCreateDoll(const std::string& modelName, int32_t modelScale, LoadedAction loaded) {
    // DeleteModel drops the asset reference by ModelName, so it must run before the new name is
    // stored.
    if (model_) DeleteModel();
    ModelName = modelName;
    ModelScale = modelScale;
    engine::Handle<DollControl> self(this);
    LoadModelAsync(false, [self, loaded] {
        DollControl* d = self.Get();
        if (!d || d->ReleaseIfPending()) return;
        if (d->model_ && d->DollType == DollTypeEnum::UIShowRt) d->ShowInTexture();
        if (loaded) loaded(d);
    });
}

// Does nothing while the caller controls the model or before one has arrived. Rotation and scale
// are copied as local values, the position as a world value.
void DollControl::SyncModelTransform() {
    engine::SceneObject* model = model_.Get();
    if (IsCustomCtrlModel || !model) return;
    engine::Transform& m = model->GetTransform();
    const engine::Transform& t = GetTransform();
    m.SetLocalPosition(engine::Vector3::zero);
    m.SetPosition(t.Position());
    m.SetLocalRotation(t.LocalRotation());
    m.SetLocalScale(t.LocalScale());
}

void DollControl::Release() {
    // A cancelled load has no completion left to finish the release: it is finished now.
    const bool cancelled = loadHandle_ != 0;
    if (cancelled) {
        ResourceManager::CloseCallBack(loadHandle_);
        loadHandle_ = 0;
    }
    // Undoes the display changes while the model is still held, since DeleteModel lets go of it
    // and the pool would hand it out with the wrong layers.
    if (engine::SceneObject* model = model_.Get();
        model && (IsUIShow || DollType == DollTypeEnum::UIShowRt ||
                  model->Layer() == engine::Layers::IndexOf("ShadowCaster"))) {
        // Only the first inactive direct child named Shadow is switched on again.
        for (engine::Transform* child : model->GetTransform().Children())
            if (child->Owner().GetName() == "Shadow" && !child->Owner().ActiveSelf()) {
                child->Owner().SetActive(true);
                break;
            }
        SetLayerDeep(model, engine::Layers::IndexOf("Character"));
    }
    if (DollType == DollTypeEnum::UIShowRt) {
        // Only a camera that exists is given up: asking the pool for one would make it anew.
        if (engine::SceneObject* camera =
                RTCameraCtrl::Has(GetInstanceID()) ? RTCameraCtrl::GetRTCamreaObj(GetInstanceID()) : nullptr)
            if (auto* cam = camera->Get<engine::Camera>()) cam->targetTexture = nullptr;
        // The camera has lost its target by now, so it does not draw into the texture that the
        // next step gives back.
        RTCameraCtrl::DeleteRTCameraObj(GetInstanceID());
        GiveTextureBack();
        // GiveTextureBack clears the image only if it shows this doll's own texture; this clears
        // whatever else it holds.
        if (engine::RawImage* image = m_imageRT.Get()) image->SetTexture(nullptr);
    }
    if (!actor_ && !cancelled) {
        // Nothing arrived and nothing is coming: a doll without a load, or released already (its
        // name cleared; the destroy handling after a release would queue an empty name).
        if (!ModelName.empty()) {
            RedoList().push_back(ModelName);
            releasePending_ = true;
        }
        // The doll object stays alive here, with its name and kind kept, so that a later load can
        // still finish the release.
        return;
    }
    if (actor_)
        DeleteModel();
    else
        RedoList().push_back(ModelName);  // the cancelled load's reference, dropped by ReDoReleaseResource
    // The empty name marks the doll as released: when destroying the object leads to OnDestroy and
    // a second Release, that call finds nothing to queue and returns.
    ModelName.clear();
    DollType = DollTypeEnum::None;
    if (engine::SceneObject* doll = doll_.Get()) {
        doll_.Reset(nullptr);
        engine::Runtime::Current().Destroy(doll);
    }
}

// Needs ModelName to be the name the actor was loaded under. A dead actor is not returned to its
// pool, but its asset reference is dropped all the same.
void DollControl::DeleteModel() {
    PooledActorCtrl* actor = actor_.Get();
    if (!actor) return;
    model_.Reset(nullptr);
    if (!isDie_) actor->Release();
    ResourceManager::ReleaseResource(ModelName);
    actor_.Reset(nullptr);
}

void DollControl::Die(bool goldBox) {
    PooledActorCtrl* actor = actor_.Get();
    if (!actor) return;
    // Marked dead only when the death plays: otherwise the actor stays, and a release must still
    // return it to its pool.
    if (shell::Port<ActorControllerPort>::Get().Die(*actor, goldBox))
        isDie_ = true;
    else
        DebugLog::LogW("[DollControl] no actor presentation to play the death of {0}", ModelName);
}

void DollControl::ReDoReleaseResource() {
    auto& list = RedoList();
    // Releases once per entry, so a name queued twice gives up two references.
    for (const std::string& name : list)
        ResourceManager::ReleaseResource(name);
    list.clear();
}

void DollControl::SetLayerID(int32_t layer) {
    layerId_ = layer;
    // A layer without a name gets an empty mask. Layer and mask are stored even when no model is
    // there to receive them.
    layerMask_ = engine::Layers::NameOf(layer).empty() ? 0u : engine::Layers::Bit(layer);
    SetLayerDeep(model_.Get(), layer);
}

void DollControl::SetImageRT(engine::RawImage* image, bool enableMask) {
    // The mask switch is stored even for a null image, which leaves the earlier image in place.
    // RefreshImageRT reads it when it next gives an image its texture.
    enableMask_ = enableMask;
    if (!image) return;
    m_imageRT.Reset(image);
    // Hidden until RefreshImageRT has a texture for it, so no empty image shows during the load.
    image->Owner().SetActive(false);
}

void DollControl::SetRTWidthAndHeight(int32_t width, int32_t height) {
    // Takes effect with the next texture ShowInTexture requests; one already held keeps its size.
    rtWidth_ = width;
    rtHeight_ = height;
}

void DollControl::SetModelActive(bool active) {
    // Throws while the model is still loading as well as after it was deleted.
    if (!model_) throw engine::Error("DollControl: there is no model");
    model_->SetActive(active);
}

void DollControl::SetBornPos(const engine::Vector3& position, float angle) {
    engine::Transform& t = GetTransform();
    t.SetPosition(position);
    t.SetRotation(engine::Quaternion::Euler(0, angle, 0));
    engine::NavAgent* agent = navAgent_.Get();
    if (!agent) return;
    // The agent goes to the nearest point found on the navigation mesh within 500 units; with none
    // found it is not warped. The model follows at the next update.
    if (const auto hit = engine::NavMesh::SamplePosition(position, 500.0f, 1)) agent->Warp(hit->position);
}

void DollControl::SetPosRot(const engine::Vector3& position, const engine::Quaternion& rotation,
                            bool keepAgentOff) {
    engine::NavAgent* agent = navAgent_.Get();
    // Switched off before the doll moves, and left off until a call with keepAgentOff false
    // switches it on again.
    if (agent && keepAgentOff) agent->SetEnabled(false);
    engine::Transform& t = GetTransform();
    t.SetPosition(position);
    t.SetLocalRotation(rotation);
    SyncModelTransform();
    if (agent && !keepAgentOff) {
        // Enabled first and warped second, once the doll stands at its new place, so the agent
        // starts from there and not from its old position.
        agent->SetEnabled(true);
        agent->Warp(position);
    }
}

void DollControl::SetPosRotScale(const engine::Vector3& position, const engine::Quaternion& rotation,
                                 const engine::Vector3& scale) {
    engine::Transform& t = GetTransform();
    t.SetPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
    SyncModelTransform();
    if (engine::NavAgent* agent = navAgent_.Get()) agent->Warp(position);
}

void DollControl::SetRot(const engine::Vector3& euler) {
    GetTransform().SetLocalRotation(engine::Quaternion::Euler(euler));
    SyncModelTransform();
}

void DollControl::SetPosOffset(const engine::Vector3& offset) {
    engine::Transform& t = GetTransform();
    // Adds to the current position, so two calls with (1, 0, 0) move the doll by 2. The model
    // catches up at the next update and the agent is not warped.
    t.SetPosition(t.Position() + offset);
}

PooledActorCtrl* DollControl::ActorCtrl() {
    if (!actor_)
        if (engine::SceneObject* model = model_.Get()) {
            actor_.Reset(model->Get<PooledActorCtrl>());
            if (!actor_) DebugLog::LogErrorFormat("[DollControl]Can't find Component 'ZarvoActorCtrl'");
        }
    return actor_.Get();
}

void DollControl::SetActorCtrl(PooledActorCtrl* actor) {
    if (!actor_) actor_.Reset(actor);
}

void DollControl::SetCustomCtrlModel(bool custom, bool syncNow) {
    // From here on SyncModelTransform skips the model if custom is true. The flag changes before
    // the model check, so it holds even when the call throws.
    IsCustomCtrlModel = custom;
    if (!syncNow) return;
    engine::SceneObject* model = model_.Get();
    if (!model) throw engine::Error("DollControl: there is no model");
    engine::Transform& t = GetTransform();
    engine::Transform& m = model->GetTransform();
    if (custom) {
        m.SetPosition(t.Position());
        m.SetRotation(t.Rotation());
    } else {
        // The doll moves to where the model was left; otherwise the model would jump back to the
        // doll's old place at the next sync.
        t.SetPosition(m.Position());
        t.SetRotation(m.Rotation());
        if (engine::NavAgent* agent = navAgent_.Get()) agent->Warp(m.Position());
    }
}

void DollControl::RefreshImageRT() {
    engine::RawImage* image = m_imageRT.Get();
    if (!image || !renderTexture_) return;
    // Runs once per texture: after it the image has one, and later updates skip the material copy.
    // An image that already shows something is left as it is.
    if (!image->GetTexture()) {
        image->Owner().SetActive(true);
        image->SetTexture(renderTexture_);
        // A copy per image: the mask switch of one doll must not change every other doll's image.
        if (const std::shared_ptr<engine::Material>& shared = NoAlpha()) {
            std::shared_ptr<engine::Material> own = engine::Material::CopyOf(*shared);
            own->SetFloat("_EnableMask", enableMask_ ? 1.0f : 0.0f);
            image->SetMaterial(std::move(own));
        }
    }
    // Repeated at each update, so a layer changed through SetLayerID reaches the camera without a
    // further call.
    RTCameraCtrl::SetRTCameraTexture(GetInstanceID(), renderTexture_, layerMask_);
}

void DollControl::OnUpdate() {
    // IsUpdate stops only the following; the image and the camera are still served.
    if (IsUpdate) SyncModelTransform();
    RefreshImageRT();
}

void DollControl::OnDestroy() {
    // Covers a doll destroyed without a call to Release, so its model and texture are given back
    // too.
    if (Enabled()) Release();
}
