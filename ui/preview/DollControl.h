#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {
class Animation;
class Material;
class NavAgent;
class RawImage;
class RenderTexture;
class SceneObject;
class Transform;
}  // namespace engine
class PooledActorCtrl;

// The kinds of scene figures. None has no model and UIShowRt is shown in the UI through a pool
// camera; the other kinds are the callers' own and change nothing here.
enum class DollTypeEnum : int32_t {
    None = 0,
    Player = 1,
    Pet = 2,
    Monster = 3,
    Treasure = 4,
    ExploreArea = 5,
    OtherPlayer = 6,
    OtherTarget = 7,
    UIShow = 8,
    UIShowRt = 9,
    Npc = 10,
};

// One character model on behalf of scripts and scenes: a pooled actor spawned by the resource
// manager that follows the doll object, shown in the scene or, for the render-texture kind,
// drawn by a camera of the camera pool into a temporary render texture that a raw image shows.
// Release returns the model to its pool, drops its asset reference, gives the camera and the
// texture back and destroys the doll object; a release during the load makes the load's arrival
// release it at once.
class DollControl : public engine::Component {
  public:
    using LoadedAction = std::function<void(DollControl*)>;

    DollTypeEnum DollType = DollTypeEnum::None;
    bool IsUpdate = true;
    int32_t ModelScale = 100;
    int32_t HPOffsetY = 100;
    bool IsUIShow = false;
    bool IsCustomCtrlModel = false;
    engine::Handle<engine::RawImage> m_imageRT;
    std::string ModelName;

    static DollControl* CreateDoll(const std::string& modelName, int32_t modelScale,
                                   const std::string& objName, engine::Transform* parent, DollTypeEnum type,
                                   bool navAgent, bool uiShow, bool collider);
    static DollControl* CreateDollAsync(const std::string& modelName, int32_t modelScale,
                                        const std::string& objName, engine::Transform* parent,
                                        engine::Vector3 localPos, engine::Vector3 localEuler,
                                        DollTypeEnum type, bool navAgent, bool uiShow, bool collider,
                                        LoadedAction loaded, bool usePoolCamera = false,
                                        int32_t rtWidth = 500, int32_t rtHeight = 500);
    static void ReDoReleaseResource();

    void TryReCreateDoll(const std::string& modelName, int32_t modelScale, LoadedAction loaded);
    void Release();
    void DeleteModel();
    // The model's death through the actor presentation; the actor then leaves by its own death
    // sequence, so a later release does not return it to its pool again.
    void Die(bool goldBox);
    void SetLayerID(int32_t layer);
    void SetImageRT(engine::RawImage* image, bool enableMask);
    void SetRTWidthAndHeight(int32_t width, int32_t height);
    void SetModelActive(bool active);
    // Placement of the doll object; the model follows it as SyncModelTransform puts it, and a
    // walking doll's agent is warped to where the doll now stands.
    void SetBornPos(const engine::Vector3& position, float angle);
    void SetPosRot(const engine::Vector3& position, const engine::Quaternion& rotation, bool keepAgentOff);
    void SetPosRotScale(const engine::Vector3& position, const engine::Quaternion& rotation,
                        const engine::Vector3& scale);
    void SetRot(const engine::Vector3& euler);
    void SetPosOffset(const engine::Vector3& offset);
    // Takes the controller only when none is held.
    void SetActorCtrl(PooledActorCtrl* actor);
    // Hands the model's placement to the caller (custom) or back to the doll; sync now first
    // moves the doll to the model (back to the doll) or the model to the doll (custom).
    void SetCustomCtrlModel(bool custom, bool syncNow);
    // The material every doll's raw image gets, loaded once from the built-in resources.
    static constexpr const char* kNoAlphaMaterialPath = "Material/UI_NoAlpha";
    static const std::shared_ptr<engine::Material>& NoAlphaMaterial() { return NoAlpha(); }

    // The model's controller; when none is held but a model is there, it is looked up on the model
    // and kept, and a model without one logs the missing component.
    PooledActorCtrl* ActorCtrl();
    // The first animation component in the model's hierarchy; none without a model.
    engine::Animation* AniCtrl() const;
    engine::SceneObject* ModelObj() const { return model_.Get(); }
    engine::SceneObject* DollObj() const { return doll_.Get(); }
    bool IsDie() const { return isDie_; }
    // The doll object's agent, when it was made to walk.
    engine::NavAgent* NavAgent() const { return navAgent_.Get(); }
    engine::SceneObject* TextureRTObj() const;
    bool Loading() const { return loadHandle_ != 0; }
    const std::shared_ptr<engine::RenderTexture>& RenderTexture() const { return renderTexture_; }
    static const std::vector<std::string>& RedoReleaseList() { return RedoList(); }
    // Back to the state of a fresh run.
    static void ResetClassState();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    static std::shared_ptr<engine::Material>& NoAlpha();
    static std::vector<std::string>& RedoList();
    void SyncModelTransform();
    // The agent (radius 0.1, no avoidance) and, only with it, the capsule a walking doll has.
    void AddWalking(bool navAgent, bool collider);
    void LoadModelAsync(bool updatePos, std::function<void()> then);
    // A release asked for while no model was there, done when the load arrives.
    bool ReleaseIfPending();
    void ShowInTexture();
    void RefreshImageRT();
    void GiveTextureBack();

    engine::Handle<PooledActorCtrl> actor_;
    engine::Handle<engine::SceneObject> model_;
    engine::Handle<engine::SceneObject> doll_;
    engine::Handle<engine::NavAgent> navAgent_;
    bool isDie_ = false;
    bool releasePending_ = false;
    bool enableMask_ = true;
    std::shared_ptr<engine::RenderTexture> renderTexture_;
    int32_t layerId_ = 0;
    uint32_t layerMask_ = 0;
    int32_t rtWidth_ = 500;
    int32_t rtHeight_ = 500;
    int32_t loadHandle_ = 0;
};
