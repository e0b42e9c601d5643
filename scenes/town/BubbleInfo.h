#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "config/localisation/LanguageService.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class Outline;
class SceneObject;
class Shadow;
class Text;
class Transform;
}  // namespace engine
class CameraModule;
class DollControl;

// The kinds of bubble; the first three have a shared built-in template.
enum class BubbbleTypeEnum : int32_t {
    BUBBLE_INFO = 0,
    BUBBLE_PLAYERNAME = 1,
    BUBBLE_WORD = 2,
    BUBBLE_CUSTOM = 3,
    Num = 4,
};

// One shared template of a built-in kind: its asset name and, once loaded, its object.
struct TemplateObjName {
    engine::Handle<engine::Object> Obj;
    std::string Name;
    bool loaded = false;
};

// A piece of world-space UI over a scene object (a name plate, head words, a title-and-message box
// or a template a script names), made under the one shared 3D UI root. Each frame it follows its
// anchor plus an offset, turns to the camera (scaled by its depth) or keeps the anchor's rotation,
// and shows only while wanted and in the camera's view.
class BubbleInfo : public engine::Component {
  public:
    using ObjectAction = std::function<void(engine::SceneObject*)>;

    static constexpr const char* kRootHolderName = "3DGUINodeRoot";
    static constexpr const char* kRootName = "3DGUIRoot";
    static constexpr const char* kLayer = "Bubble3DUI";
    static constexpr const char* kGrayMaterial = "Material/GameTownTitleGray";

    BubbbleTypeEnum EBubbleType = BubbbleTypeEnum::BUBBLE_INFO;
    bool RotateSameCamera = false;
    bool IsAutoSize = false;
    bool IsCustomSize = false;
    float CustomScale = 3.5f;
    engine::Vector3 UIOffset;
    engine::Vector3 UIRotation;
    engine::Vector3 UIScale{1, 1, 1};
    TextType m_TitleIDType{};
    int32_t m_TitleID = 0;
    std::string m_Title = "Title";
    TextType m_MessageIDType{};
    int32_t m_MessageID = 0;
    std::string m_Message = "Message";
    bool m_NeedOverlayShader = false;
    ObjectAction LoadUIObjCompleteCall;
    float depthScaleMultiplier = 0.05f;
    float CheckCameraCanViewLength = 0;
    float CheckCameraCanViewBound = 0.1f;
    bool CameraCanView = false;
    bool isShowDebugLine = false;

    // The class-wide root, built when missing.
    static engine::SceneObject* UICanvas_3D_Obj();
    static void SetUICanvas3DObjShow(bool show);
    static bool UICanvas3DObjShow() { return State().rootShow; }
    static void PreLoadPrefab();
    static void ReleaseAllSubNode();
    // The live bubbles (tests, the release of all).
    static size_t LiveCount() { return State().live.size(); }
    static void ResetClassState();

    void Create3DUIByCustomPrefab(const std::string& nodeName, const std::string& prefabName,
                                  bool needOverlayShader, ObjectAction done);
    void Create3DUIByCustomPrefab(const std::string& nodeName, const std::string& prefabName,
                                  bool needOverlayShader, ObjectAction done, bool autoSize, bool customSize);
    void SetCustomTrans(engine::Transform* trans);
    void SetText(const std::string& title, const std::string& desc);
    void SetTextID(int32_t titleId, int32_t descId);
    void Release3DUI(bool isDelay);
    void Set3DUIShowState(bool show);
    void SetTitleGray(bool isGray);
    void SetTransToHeadMarkPos(bool set);
    void RunUIObjLoadCompleteCallback();
    void CheckMainCameraCanView();

    engine::Text* TextTitle() const { return m_Text_Title.Get(); }
    void SetTextTitle(engine::Text* text);
    engine::Text* TextMessage() const { return m_Text_Message.Get(); }
    engine::Image* ImageBG() const;
    void SetImageBG(engine::Image* image);
    engine::Image* ImageBGGray() const;
    void SetImageBGGray(engine::Image* image);
    engine::Image* ImageIcon() const;
    void SetImageIcon(engine::Image* image);
    engine::SceneObject* UIRootObj() const { return m_UIObj.Get(); }
    bool IsLoadOk() const { return m_isLoadOk; }
    void SetIsLoadOk(bool ok) { m_isLoadOk = ok; }
    DollControl* DollCtrl() const;
    void SetDollCtrl(DollControl* doll);
    engine::Transform* CustomTrans() const { return m_CustomTrans.Get(); }
    bool IsShowUIObj() const { return m_IsShowUIObj; }
    bool IsGray() const { return m_IsGray; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

  private:
    struct ClassState {
        engine::Handle<engine::SceneObject> root;
        engine::Handle<engine::Canvas> canvas;
        bool rootShow = true;
        std::map<int32_t, TemplateObjName> prefabs;
        std::map<BubbleInfo*, engine::Handle<engine::SceneObject>> live;
        bool triedPreload = false;
        // The camera module's camera and the frame it was asked in.
        engine::Handle<engine::Camera> camera;
        int64_t cameraFrame = -1;
    };
    static ClassState& State();

    void TryCreate();
    void BindTemplate(engine::Object* templateObj, const std::string& nodeName);
    void OnCustomLoaded(engine::Object* loaded);
    void Place();
    void CheckCameraCanView(engine::Camera* camera);
    void UpdateText();
    engine::Camera* ModuleCamera();

    engine::Handle<engine::Text> m_Text_Title;
    engine::Handle<engine::Text> m_Text_Message;
    engine::Handle<engine::Outline> m_Text_Title_Outline;
    engine::Handle<engine::Shadow> m_Text_Title_Shadow;
    engine::Handle<engine::Image> m_Image_BG;
    engine::Handle<engine::Image> m_Image_BGGray;
    engine::Handle<engine::Image> m_Image_Icon;
    engine::Handle<engine::SceneObject> m_UIObj;
    bool m_isLoadOk = false;
    bool m_needLoadCustomPrefab = true;
    std::string m_sNodeName_custom;
    std::string m_sPrefabName_custom;
    ObjectAction m_kFunc_custom;
    std::optional<int32_t> m_LoadCallbackId;
    engine::Handle<engine::Transform> m_CustomTrans;
    engine::Handle<DollControl> m_DollCtrl;
    std::weak_ptr<CameraModule> m_CamModule;
    bool m_IsShowUIObj = true;
    bool m_TryGray = false;
    bool m_IsGray = false;
    bool m_IsSetTransToHeadMarkPos = false;
};
