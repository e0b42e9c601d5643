/*
 * Shows UI bubbles for scene objects on one shared world-space canvas that is kept across scenes.
 * A bubble waits for its built-in template or custom prefab, instantiates it under the shared
 * root, and from then on each update decides whether it is visible and moves, turns and scales it.
 * The class-wide state holds the root, the templates, the live bubbles and the camera of the
 * current frame, while each component holds its own UI object, texts and flags. Text and gray
 * state set before a built-in bubble exists are kept and applied when its template is bound.
 */
#include "scenes/town/BubbleInfo.h"

#include <cmath>
#include <utility>
#include <vector>

#include "camera/module/CameraModule.h"
#include "engine/assets/Asset.h"
#include "engine/base/StaticState.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "engine/world/Transform.h"
#include "resources/bundles/BundleLoadManager.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/PooledActorCtrl.h"
#include "scenes/ScenesPorts.h"
#include "scenes/effects/AddGUIOverlayShader.h"
#include "shell/Port.h"
#include "shell/Util.h"
#include "ui/preview/DollControl.h"
#include "ui/tools/UITools.h"

using ClientFramework::ResourceManager;

namespace {

struct KindInfo {
    const char* templateName;
    const char* nodeSuffix;
};

// The built-in kinds' templates and the suffixes of their UI objects' names.
const KindInfo* Kind(BubbbleTypeEnum kind) {
    // Indexed by the numeric value of the kind, so the order of the rows matters. PreLoadPrefab
    // counts through the same range, 0 to 2.
    static const KindInfo kinds[] = {
        {"UI_BubbleInfo_Item", "_BubbleInfo"},
        {"UI_BubblePlayerName_Item", "_BubblePlayerName"},
        {"UI_BubbleWord_Item", "_BubbleWord"},
    };
    const auto i = static_cast<int32_t>(kind);
    return i >= 0 && i < 3 ? &kinds[i] : nullptr;
}

// Gives null when either the node or the component is missing. A template without some part
// therefore leaves an empty handle, which the later text and gray steps skip.
template <class T>
T* At(engine::SceneObject& root, const char* path) {
    engine::Transform* t = root.GetTransform().FindChildPath(path);
    return t ? t->Owner().Get<T>() : nullptr;
}

// A UI object made without a canvas of its own gets one that sorts itself, and a raycaster.
engine::Canvas* OwnCanvas(engine::SceneObject& ui) {
    engine::Canvas* canvas = ui.Get<engine::Canvas>();
    if (!canvas) {
        canvas = ui.Add<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        ui.Add<engine::GraphicRaycaster>();
    }
    return canvas;
}

// A missing service and a missing entry both give an empty string, which UpdateText answers by
// hiding the text.
std::string Localised(TextType type, int32_t id) {
    auto service = LanguageService::Instance();
    if (!service) return {};
    return service->GetFromFile(type, id).value_or(std::string());
}

const bool kBubbleInfoRegistered =
    engine::StaticState::Register("BubbleInfo", [] { BubbleInfo::ResetClassState(); });

}  // namespace

BubbleInfo::ClassState& BubbleInfo::State() {
    // Built on the first call, so it does not depend on the order in which other static objects
    // are initialised.
    static ClassState state;
    return state;
}

void BubbleInfo::ResetClassState() {
    State() = ClassState{};
}

engine::SceneObject* BubbleInfo::UICanvas_3D_Obj() {
    ClassState& s = State();
    // The root is made on first use, and made again if the earlier one has been destroyed.
    if (engine::SceneObject* root = s.root.Get()) return root;
    engine::SceneObject* holder = engine::SceneObject::Create(kRootHolderName);
    engine::Runtime::Current().KeepAcrossScenes(*holder);
    engine::SceneObject* root = engine::SceneObject::Create(kRootName);
    root->GetTransform().SetParent(&holder->GetTransform(), false);
    root->SetLayer(engine::Layers::IndexOf(kLayer));
    auto* rect = root->Add<engine::RectTransform>();
    rect->SetLocalPosition(engine::Vector3::zero);
    // At this scale a UI 100 units wide covers 2 world units, before the bubble's own scale is
    // applied.
    rect->SetLocalScale({0.02f, 0.02f, 0.02f});
    auto* canvas = root->Add<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    auto* scaler = root->Add<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1334, 750};
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    scaler->matchWidthOrHeight = 1;
    scaler->referencePixelsPerUnit = 100;
    root->Add<engine::GraphicRaycaster>();
    s.root.Reset(root);
    s.canvas.Reset(canvas);
    return root;
}

void BubbleInfo::SetUICanvas3DObjShow(bool show) {
    ClassState& s = State();
    // Remembered even while there is no root. Place reads it before switching the root on again,
    // so a root hidden here is not brought back by a visible bubble.
    s.rootShow = show;
    if (engine::SceneObject* root = s.root.Get()) root->SetActive(show);
}

void BubbleInfo::PreLoadPrefab() {
    ClassState& s = State();
    // Allows one pass over the templates until ReleaseAllSubNode clears the flag or the class
    // state is reset.
    if (s.triedPreload) return;
    s.triedPreload = true;
    for (int32_t kind = 0; kind < 3; ++kind) {
        if (s.prefabs.count(kind)) continue;
        const std::string name = Kind(static_cast<BubbbleTypeEnum>(kind))->templateName;
        // The entry exists before the load is requested, so the callback finds it however early it
        // runs, and TryCreate sees the kind as already asked for.
        s.prefabs[kind].Name = name;
        ResourceManager::LoadPrefabAsync(name, [kind](const ClientFramework::LoadedResource& loaded) {
            // Looked up again by kind, because ReleaseAllSubNode may have emptied the map while
            // the load was running. The result is then dropped.
            auto it = State().prefabs.find(kind);
            if (it == State().prefabs.end()) return;
            it->second.loaded = true;
            // A load that gave nothing, or something that is not an asset, leaves the handle
            // empty, and TryCreate goes on returning early for that kind.
            it->second.Obj.Reset(dynamic_cast<engine::Asset*>(loaded.object));
        });
    }
}

void BubbleInfo::ReleaseAllSubNode() {
    ClassState& s = State();
    if (s.root) {
        // Sent before any bubble is destroyed, so listeners can still reach the nodes they put
        // there.
        Util::CallMethod("EventManager", "OnGlobalEvent", {std::string("OnReleaseAll3DUINode")});
        if (engine::Canvas* canvas = s.canvas.Get()) canvas->worldCamera.Reset();
        // Release3DUI erases its bubble from the live map, which would invalidate an iterator over
        // it. The loop therefore runs over a copy of the keys and checks that each is still
        // registered before using the pointer.
        std::vector<BubbleInfo*> bubbles;
        for (auto& [bubble, obj] : s.live)
            bubbles.push_back(bubble);
        for (BubbleInfo* bubble : bubbles) {
            if (s.live.count(bubble)) bubble->Release3DUI(false);
            s.live.erase(bubble);
        }
    }
    // Taken out of the shared state first, so that the map is already empty while the resources
    // are being released.
    auto prefabs = std::move(s.prefabs);
    s.prefabs.clear();
    for (auto& [kind, entry] : prefabs)
        ResourceManager::ReleaseResource(entry.Name);
    // Lets the next bubble that finds no template start the loads again.
    s.triedPreload = false;
}

void BubbleInfo::OnStart() {
    TryCreate();
}

void BubbleInfo::OnUpdate() {
    // The flag also stops a bubble whose UI was released from being rebuilt on the next frame.
    // OnDisable clears it, so a bubble that is enabled again does get a new UI.
    if (!m_isLoadOk) TryCreate();
    Place();
}

void BubbleInfo::OnDisable() {
    Release3DUI(false);
    m_isLoadOk = false;
    // A rebuilt UI starts out ungrayed. Clearing only the applied state, and not the wanted
    // m_TryGray, makes UpdateText gray the new one again if needed.
    m_IsGray = false;
}

void BubbleInfo::TryCreate() {
    if (m_UIObj) return;
    if (EBubbleType == BubbbleTypeEnum::BUBBLE_CUSTOM) {
        // False while a load is pending or its prefab is held, which keeps the updates from
        // requesting it again. Release3DUI sets it, and the next attempt then repeats the load
        // with the remembered names.
        if (!m_needLoadCustomPrefab) return;
        m_needLoadCustomPrefab = false;
        IsAutoSize = true;
        IsCustomSize = false;
        // The two names are passed by reference to the members they get assigned to, which leaves
        // them unchanged. The action is passed by value, so a copy of it is moved back into its
        // member.
        Create3DUIByCustomPrefab(m_sNodeName_custom, m_sPrefabName_custom, m_NeedOverlayShader,
                                 m_kFunc_custom, true, false);
        return;
    }
    const KindInfo* kind = Kind(EBubbleType);
    if (!kind) return;  // no template: such a bubble never shows
    ClassState& s = State();
    auto it = s.prefabs.find(static_cast<int32_t>(EBubbleType));
    if (it == s.prefabs.end()) {
        // The first bubble starts the loads for all the built-in kinds. Later updates find the
        // entry and wait for its asset.
        PreLoadPrefab();
        return;
    }
    engine::Object* templateObj = it->second.Obj.Get();
    if (!templateObj) return;  // still loading, or a load that gave nothing
    // Set before the template is instantiated, so an instantiation that fails is not tried again
    // every frame.
    m_isLoadOk = true;
    BindTemplate(templateObj, Owner().GetName() + kind->nodeSuffix);
    RunUIObjLoadCompleteCallback();
}

void BubbleInfo::BindTemplate(engine::Object* templateObj, const std::string& nodeName) {
    engine::SceneObject* ui = BundleLoadManager::InstantiateObject(
        dynamic_cast<engine::Asset*>(templateObj), nodeName, &UICanvas_3D_Obj()->GetTransform());
    if (!ui) return;
    m_UIObj.Reset(ui);
    bool overlay = m_NeedOverlayShader;
    switch (EBubbleType) {
        case BubbbleTypeEnum::BUBBLE_INFO: {
            m_Text_Title.Reset(At<engine::Text>(*ui, "Node_Bubble/Image_BubbleBG/Text_Title"));
            m_Text_Message.Reset(At<engine::Text>(*ui, "Node_Bubble/Image_BubbleBG/Text_Message"));
            m_Image_BG.Reset(At<engine::Image>(*ui, "Node_Bubble/Image_BubbleBG"));
            // Looks up the outline and shadow as well, which UpdateText switches off while the
            // bubble is gray.
            SetTextTitle(m_Text_Title.Get());
            break;
        }
        case BubbbleTypeEnum::BUBBLE_PLAYERNAME:
            m_Text_Title.Reset(At<engine::Text>(*ui, "Node_Bubble/Text_UserName"));
            IsAutoSize = true;
            // Player names take the overlay shader whatever was asked for, and the member is
            // updated to agree.
            overlay = m_NeedOverlayShader = true;
            break;
        case BubbbleTypeEnum::BUBBLE_WORD:
            m_Text_Title.Reset(At<engine::Text>(*ui, "Node_Bubble/Image_BG/Text_Word"));
            IsAutoSize = true;
            break;
        default:
            break;
    }
    if (overlay && !ui->Get<AddGUIOverlayShader>()) ui->Add<AddGUIOverlayShader>();
    engine::Canvas* canvas = OwnCanvas(*ui);
    if (EBubbleType == BubbbleTypeEnum::BUBBLE_WORD)
        canvas->additionalShaderChannels |= engine::kChannelTexCoord1;
    // Hidden until Place finds it in view, so it does not appear at the spot where it was
    // instantiated.
    ui->SetActive(false);
    // Registered here so that ReleaseAllSubNode can reach this bubble; Release3DUI removes the
    // entry.
    State().live[this].Reset(ui);
    UpdateText();
}

void BubbleInfo::SetTextTitle(engine::Text* text) {
    m_Text_Title.Reset(text);
    // The effects of the previous title are dropped first, so a null text or one without effects
    // leaves none behind.
    m_Text_Title_Outline.Reset();
    m_Text_Title_Shadow.Reset();
    if (!text) return;
    engine::SceneObject& o = text->Owner();
    m_Text_Title_Outline.Reset(o.Get<engine::Outline>());
    // An outline is itself a kind of shadow, so the list contains both. The first entry that is
    // not an outline is taken as the shadow.
    for (engine::Shadow* shadow : o.GetAll<engine::Shadow>())
        if (!dynamic_cast<engine::Outline*>(shadow)) {
            m_Text_Title_Shadow.Reset(shadow);
            break;
        }
}

void BubbleInfo::Create3DUIByCustomPrefab(const std::string& nodeName, const std::string& prefabName,
                                          bool needOverlayShader, ObjectAction done) {
    IsAutoSize = true;
    IsCustomSize = false;
    Create3DUIByCustomPrefab(nodeName, prefabName, needOverlayShader, std::move(done), true, false);
}

void BubbleInfo::Create3DUIByCustomPrefab(const std::string& nodeName, const std::string& prefabName,
                                          bool needOverlayShader, ObjectAction done, bool autoSize,
                                          bool customSize) {
    // With either name empty nothing is changed or loaded, and an earlier custom setup stays as it
    // was.
    if (nodeName.empty() || prefabName.empty()) return;
    m_needLoadCustomPrefab = false;
    m_sNodeName_custom = nodeName;
    m_sPrefabName_custom = prefabName;
    m_kFunc_custom = std::move(done);
    EBubbleType = BubbbleTypeEnum::BUBBLE_CUSTOM;
    RotateSameCamera = true;
    m_NeedOverlayShader = needOverlayShader;
    IsAutoSize = autoSize;
    IsCustomSize = customSize;
    // The load may finish after this component is gone, so the callback holds a handle and does
    // nothing when it no longer resolves.
    engine::Handle<BubbleInfo> self(this);
    m_LoadCallbackId =
        ResourceManager::LoadPrefabAsync(prefabName, [self](const ClientFramework::LoadedResource& r) {
            if (BubbleInfo* b = self.Get()) b->OnCustomLoaded(r.object);
        });
}

void BubbleInfo::OnCustomLoaded(engine::Object* loaded) {
    // The load is over, so Release3DUI must not try to cancel it.
    m_LoadCallbackId.reset();
    // Set even when the load gave nothing, so that OnUpdate stops trying.
    m_isLoadOk = true;
    engine::SceneObject* ui = BundleLoadManager::InstantiateObject(
        dynamic_cast<engine::Asset*>(loaded), m_sNodeName_custom, &UICanvas_3D_Obj()->GetTransform());
    if (!ui) return;
    m_UIObj.Reset(ui);
    OwnCanvas(*ui);
    ui->SetActive(false);
    State().live[this].Reset(ui);
    if (m_NeedOverlayShader && !ui->Get<AddGUIOverlayShader>()) ui->Add<AddGUIOverlayShader>();
    // Placed before the action runs, so that the action receives a UI already in position if a
    // camera is available.
    Place();
    if (m_kFunc_custom) m_kFunc_custom(ui);
}

void BubbleInfo::SetCustomTrans(engine::Transform* trans) {
    m_CustomTrans.Reset(trans);
}

void BubbleInfo::SetText(const std::string& title, const std::string& desc) {
    m_Title = title;
    m_Message = desc;
    UpdateText();
}

// An id of 1 or more wins over the strings, because UpdateText overwrites m_Title or m_Message
// with the localised text. With an id of 0 the string set last is shown.
void BubbleInfo::SetTextID(int32_t titleId, int32_t descId) {
    m_TitleID = titleId;
    m_MessageID = descId;
    UpdateText();
}

void BubbleInfo::Release3DUI(bool isDelay) {
    // A load still pending is cancelled first, so that it cannot deliver a UI after the release.
    if (m_LoadCallbackId) {
        ResourceManager::CloseCallBack(*m_LoadCallbackId);
        m_LoadCallbackId.reset();
    }
    if (engine::SceneObject* ui = m_UIObj.Get()) {
        if (isDelay) {
            // It goes on being placed until it is destroyed; the root's canvas carries the call, so
            // the call outlives this component.
            engine::Handle<engine::SceneObject> later(ui);
            if (auto* canvas = State().canvas.Get())
                canvas->CallLater(
                    "Release3DUI" + std::to_string(ui->GetInstanceID()),
                    [later] {
                        if (engine::SceneObject* o = later.Get()) engine::Runtime::Current().DestroyNow(o);
                    },
                    1.0f);
            else
                engine::Runtime::Current().DestroyNow(ui);
        } else {
            engine::Runtime::Current().DestroyNow(ui);
            m_UIObj.Reset();
        }
    }
    // The flag doubles as a record of whether the prefab is held. The first release gives the
    // resource back and sets it, so a second call does not give it back twice.
    if (!m_sPrefabName_custom.empty() && !m_needLoadCustomPrefab) {
        ResourceManager::ReleaseResource(m_sPrefabName_custom);
        m_needLoadCustomPrefab = true;
    }
    m_Text_Title.Reset();
    m_Text_Message.Reset();
    m_Image_BG.Reset();
    State().live.erase(this);
}

void BubbleInfo::Set3DUIShowState(bool show) {
    m_IsShowUIObj = show;
    if (engine::SceneObject* ui = m_UIObj.Get()) ui->SetActive(show);
}

void BubbleInfo::SetTitleGray(bool isGray) {
    // Compared with the wanted state and not the applied one. A request made before the UI exists
    // is stored, and UpdateText applies it later.
    if (isGray == m_TryGray) return;
    m_TryGray = isGray;
    UpdateText();
}

void BubbleInfo::SetTransToHeadMarkPos(bool set) {
    if (set)
        m_IsSetTransToHeadMarkPos = true;
    else
        m_CustomTrans.Reset();
}

void BubbleInfo::RunUIObjLoadCompleteCallback() {
    if (engine::SceneObject* ui = m_UIObj.Get(); ui && LoadUIObjCompleteCall) LoadUIObjCompleteCall(ui);
}

engine::Image* BubbleInfo::ImageBG() const {
    return m_Image_BG.Get();
}
void BubbleInfo::SetImageBG(engine::Image* image) {
    m_Image_BG.Reset(image);
}
engine::Image* BubbleInfo::ImageBGGray() const {
    return m_Image_BGGray.Get();
}
void BubbleInfo::SetImageBGGray(engine::Image* image) {
    m_Image_BGGray.Reset(image);
}
engine::Image* BubbleInfo::ImageIcon() const {
    return m_Image_Icon.Get();
}
void BubbleInfo::SetImageIcon(engine::Image* image) {
    m_Image_Icon.Reset(image);
}

DollControl* BubbleInfo::DollCtrl() const {
    return m_DollCtrl.Get();
}

void BubbleInfo::SetDollCtrl(DollControl* doll) {
    m_DollCtrl.Reset(doll);
}

engine::Camera* BubbleInfo::ModuleCamera() {
    // Asked once a frame: the bubbles of a frame are all placed under the camera it had then.
    ClassState& s = State();
    const int64_t frame = engine::Runtime::Current().GetClock().frameCount;
    // A missing camera is not taken from the cache: the module is asked again within the same
    // frame, so one that turns up late is still found.
    if (s.cameraFrame == frame)
        if (engine::Camera* camera = s.camera.Get()) return camera;
    // Held weakly, so a bubble does not keep the camera module alive, and looked up again once it
    // has expired.
    std::shared_ptr<CameraModule> module = m_CamModule.lock();
    if (!module) {
        try {
            module = CameraModule::Find();
        } catch (const std::exception&) {
            // A failed lookup counts as having no camera. Nothing is cached, so the next call
            // tries again.
            return nullptr;
        }
        m_CamModule = module;
    }
    engine::Camera* camera = module ? module->GetCamera() : nullptr;
    s.camera.Reset(camera);
    s.cameraFrame = frame;
    return camera;
}

void BubbleInfo::CheckMainCameraCanView() {
    // A length of zero or less turns the view test off, and the bubble always counts as visible.
    if (CheckCameraCanViewLength <= 0) {
        CameraCanView = true;
        return;
    }
    engine::Camera* camera = ModuleCamera();
    CheckCameraCanView(camera ? camera : engine::Camera::Main());
}

void BubbleInfo::CheckCameraCanView(engine::Camera* camera) {
    if (CheckCameraCanViewLength <= 0) {
        CameraCanView = true;
        return;
    }
    // Without a camera the last answer stands.
    if (!camera) return;
    const engine::Transform& c = camera->GetTransform();
    const engine::Vector3 p = GetTransform().Position() + UIOffset;
    const engine::Vector3 toP = p - c.Position();
    // With a bound of 2, the tested points lie 2 units to the camera's left and right of the
    // bubble. One of them inside the viewport is enough, so a bubble just past the edge of the
    // screen can still count as visible.
    const engine::Vector3 side = c.Right() * CheckCameraCanViewBound;
    auto inside = [&](const engine::Vector3& world) {
        const engine::Vector3 v = camera->WorldToViewportPoint(world);
        return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    };
    // Needed beside the viewport test, because a point behind the camera can also project to
    // coordinates between 0 and 1.
    const bool ahead = engine::Vector3::Dot(c.Forward(), toP.normalized()) > 0;
    // The cheap tests first: a side is projected only while it can still decide.
    CameraCanView =
        ahead && toP.magnitude() <= CheckCameraCanViewLength && (inside(p - side) || inside(p + side));
}

void BubbleInfo::Place() {
    engine::SceneObject* ui = m_UIObj.Get();
    if (!ui) return;
    // The module's camera is the main camera (it follows it), so there is one when it has one.
    engine::Camera* camera = ModuleCamera();
    if (!camera) return;
    engine::Transform* anchor = &GetTransform();
    if (m_IsSetTransToHeadMarkPos) {
        // Cleared whether or not a mark is found, so each request costs one lookup. If none is
        // found, the present anchor stays.
        m_IsSetTransToHeadMarkPos = false;
        if (!m_DollCtrl)
            if (auto* doll = Owner().Get<DollControl>()) m_DollCtrl.Reset(doll);
        if (DollControl* doll = m_DollCtrl.Get())
            if (engine::Component* actor = doll->ActorCtrl()) {
                auto& actors = shell::Port<SceneActorPort>::Get();
                engine::Transform* mark = actors.GetRoot(*actor, 28);
                if (!mark) mark = actors.GetRoot(*actor, 27);
                if (mark) m_CustomTrans.Reset(mark);
            }
    }
    // When the custom anchor is unset or has been destroyed, the bubble falls back to the
    // component's own transform.
    if (engine::Transform* custom = m_CustomTrans.Get()) anchor = custom;
    CheckCameraCanView(camera);
    ClassState& s = State();
    engine::Transform& t = ui->GetTransform();
    if (m_IsShowUIObj && CameraCanView) {
        // Inactive here can also mean that the shared root is off, so the root is switched on
        // first if it is allowed to show.
        if (!ui->ActiveInHierarchy()) {
            if (s.rootShow)
                if (engine::SceneObject* root = s.root.Get()) root->SetActive(true);
            ui->SetActive(true);
        }
    } else if (ui->ActiveInHierarchy()) {
        ui->SetActive(false);
    }
    if (engine::Canvas* canvas = s.canvas.Get()) {
        engine::Camera* world = canvas->worldCamera.Get();
        // The camera is replaced only when it is gone or its object is switched off, so the
        // bubbles do not rewrite it every frame.
        if (!world || !world->Owner().ActiveSelf()) canvas->worldCamera.Reset(camera);
    }
    // One write of the whole placement (its subtree hears it once), none when nothing moved.
    const engine::Transform* parent = t.Parent();
    const engine::Vector3 at = anchor->Position() + UIOffset;
    // The root's small scale is undone here: with the root at the origin and a scale of 0.02, a
    // world x of 1 becomes a local x of 50.
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(at) : at;
    // A bubble that does not face the camera takes its angles from the anchor and keeps its plain
    // scale, whatever the size flags say.
    if (!RotateSameCamera) {
        t.SetLocalPlacement(
            local, engine::Quaternion::Euler(anchor->LocalRotation().eulerAngles() + UIRotation), UIScale);
        return;
    }
    const engine::Transform& c = camera->GetTransform();
    const engine::Quaternion facing = c.Rotation();
    const engine::Vector3 placed = parent ? parent->TransformPoint(local) : local;
    // Measured along the viewing direction and not as straight distance, so bubbles side by side
    // at the same depth get the same size.
    const float depth = std::fabs(engine::Vector3::Dot(placed - c.Position(), c.Forward()));
    float factor = 1;
    // Growing with depth offsets perspective: with a multiplier of 0.1, a depth of 10 gives a
    // factor of 1 and a depth of 20 gives 2, so the size on screen stays the same. The custom size
    // does the opposite, with a CustomScale of 10 giving 0.5 at a depth of 20. Automatic sizing
    // wins if both flags are set.
    if (IsAutoSize)
        factor = depth * depthScaleMultiplier;
    else if (IsCustomSize)
        factor = CustomScale / depth;
    // The inverse of the parent's rotation cancels it, so that the bubble ends up with exactly the
    // camera's rotation in the world.
    t.SetLocalPlacement(local, parent ? engine::Quaternion::Inverse(parent->Rotation()) * facing : facing,
                        UIScale * factor);
}

void BubbleInfo::UpdateText() {
    // The strings, ids and gray request are already stored by the callers, so nothing is lost by
    // returning before there is a UI.
    if (!m_UIObj) return;
    // The gray work runs only when the wanted state differs from the applied one, and it comes
    // before the texts so that the title colour set below has the last word.
    if (m_TryGray != m_IsGray) {
        m_IsGray = m_TryGray;
        engine::Image* bg = m_Image_BG.Get();
        engine::Image* bgGray = m_Image_BGGray.Get();
        // With two backgrounds, graying swaps one for the other. With a single one, its material
        // is changed and the title is tinted dark.
        if (bg && bgGray) {
            bg->Owner().SetActive(!m_IsGray);
            bgGray->Owner().SetActive(m_IsGray);
        } else if (bg) {
            if (engine::Text* title = m_Text_Title.Get())
                title->SetColor({69 / 255.0f, 69 / 255.0f, 69 / 255.0f, 1});
            UITools::SetGrayImageType(bg, m_IsGray, kGrayMaterial);
        }
        if (m_Text_Title_Outline && m_Text_Title_Shadow) {
            m_Text_Title_Outline->SetEnabled(!m_IsGray);
            m_Text_Title_Shadow->SetEnabled(!m_IsGray);
        }
        if (engine::Image* icon = m_Image_Icon.Get()) UITools::SetGrayImageType(icon, m_IsGray);
    }
    if (engine::Text* title = m_Text_Title.Get()) {
        // The localised text is fetched on each call and replaces the stored string, so a string
        // from SetText does not show while an id is set.
        if (m_TitleID >= 1) m_Title = Localised(m_TitleIDType, m_TitleID);
        if (m_Title.empty()) {
            title->Owner().SetActive(false);
            if (engine::Image* bg = m_Image_BG.Get()) bg->Owner().SetActive(false);
        } else {
            title->Owner().SetActive(true);
            title->SetText(m_Title);
            if (!m_IsGray && EBubbleType == BubbbleTypeEnum::BUBBLE_CUSTOM) title->SetColor({1, 1, 1, 1});
        }
    }
    if (engine::Text* message = m_Text_Message.Get()) {
        if (m_MessageID >= 1) m_Message = Localised(m_MessageIDType, m_MessageID);
        // An empty message hides only its own node, and the title and background stay as they are.
        if (m_Message.empty()) {
            message->Owner().SetActive(false);
        } else {
            message->Owner().SetActive(true);
            message->SetText(m_Message);
        }
    }
}
