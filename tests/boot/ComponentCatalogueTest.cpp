// Every component class of the client, as content places it: the running client's registry knows
// each by name, a template sets every field a layout or scene stores for it, and a script's
// AddComponent makes it. A class that is dropped, a field that is skipped or a value that does not
// come back as it was set fails the walk, naming the class and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/BootedScriptFixture.h"
#include "support/BundleTestSupport.h"
#include "support/PackedContent.h"

namespace {

using nlohmann::json;

// A field and, where the default cannot be varied into a telling value (an empty list, no
// record, a curve), the value to set. References without a value name the target object (id 1),
// which carries the usual controls, so a field that wants one of them gets it.
struct Field {
    // The name goes unchanged to FindField and becomes the key in the template's field record, so
    // it must match the registered spelling exactly, odd spellings included. A dotted name such as
    // CameraCtrl._headLookObj is likewise looked up as one whole string; nothing here splits it.
    const char* name;
    // JSON text, parsed by SettingFor. A null pointer means that no value is given, and the
    // default is varied instead. For a field whose IsReference() is true the text is not looked
    // at: such a field gets the target object whatever stands here.
    const char* value = nullptr;
};

// One class to try. Both tests walk these entries, the first to see that the field list is
// complete, the second to make the class and set the fields. A new component class needs an entry
// here to be tried at all, since nothing walks the registry for classes that have none.
struct Entry {
    // Serves as the registry name, as the name of the child object that carries the component and
    // as the path by which that child is found again, so two entries of one type would put two
    // children of the same name under the root. It is also set between quotes in a Lua script
    // without escaping, so it must hold no quote or backslash.
    const char* type;
    // May be empty: the class is still made by the template and by the script, with no field set.
    // Fields inherited from a base of the program's may stand in the entry of another class that
    // derives from the same base, but the class's own fields must stand here.
    std::vector<Field> fields;
};

// Written out because Vary cannot change the keys of a curve: they are a list of lists, which it
// returns as it got them. With a value of its own the field is given keys that the test chose, and
// these are then looked for when the component is read back.
constexpr const char* kCurve =
    R"({"keys": [[0, 0, 1, 1], [1, 1, 1, 1]], "preWrapMode": 2, "postWrapMode": 4})";
// Used in two ways: as the inline value of CmtTrack's m_kAnimClip, and as the content of
// Move.anim.json in the test bundle, which kAnimClip names. A change here therefore alters both
// the clip given by value and the clip given by name.
constexpr const char* kClip =
    R"({"length": 1, "curves": [{"path": "", "property": "localPosition.x", "curve": {"keys": [[0, 0], [1, 2]]}}]})";
// A list with one entry, the object of id 1. It has to be spelled out wherever a field holds a
// list of objects, because Vary leaves an empty list empty and does not touch references, so a
// varied default would set nothing new.
constexpr const char* kTargets = R"([{"$ref": 1}])";
// One listener record in a list: the target is the object of id 1, with a method name and an
// argument beside it. As with the other lists of records, an empty default could not be varied
// into this.
constexpr const char* kListener = R"([{"target": {"$ref": 1}, "method": "SetActive", "argument": true}])";
// The assets of the fixture's bundle, one of each kind a field can name.
#define CATALOGUE_ASSET(name) R"({"$asset": {"bundle": "catalogue.vbdl", "name": ")" name R"("}})"
// The macro joins neighbouring string literals, so this is the single text {"$asset": {"bundle":
// "catalogue.vbdl", "name": "Mat"}}, put together at compile time. The asset name must equal the
// file name before its first dot among the files SetUp writes, here Mat.mat.json, and the bundle
// name must equal the folder part of that path.
constexpr const char* kMaterial = CATALOGUE_ASSET("Mat");
// The null after the material tries an empty slot in the list: the list is to come back with both
// places, not shortened to the one material.
constexpr const char* kMaterials = "[" CATALOGUE_ASSET("Mat") ", null]";
constexpr const char* kTexture = CATALOGUE_ASSET("Tex");
constexpr const char* kTextures = "[" CATALOGUE_ASSET("Tex") "]";
// Icon is the one asset here that SetUp writes as two files, the picture Icon.png and the record
// Icon.sprite.json, which gives the rectangle of the picture that the sprite shows.
constexpr const char* kSprite = CATALOGUE_ASSET("Icon");
constexpr const char* kSound = CATALOGUE_ASSET("Voice");
// Pairs a sound with an empty slot, as kMaterials does for materials, so that a list keeping its
// gaps can be told from one that drops them.
constexpr const char* kSounds = "[" CATALOGUE_ASSET("Voice") ", null]";
constexpr const char* kAnimClip = CATALOGUE_ASSET("Move");
// Camera is here the name of the controller asset written as Camera.controller.json. It has
// nothing to do with the Camera component that the target object carries.
constexpr const char* kController = CATALOGUE_ASSET("Camera");
constexpr const char* kShader = CATALOGUE_ASSET("Depth");
// Names a template asset, for fields that take a prefab from a bundle. Prefab fields listed
// without a value go the other way: if they are references, they get the target object of the
// scene.
constexpr const char* kTemplate = CATALOGUE_ASSET("Item");

// The classes that content places, with the fields their descriptions store with a layout, a
// template or a scene; those that hold assets name them by reference.
const std::vector<Entry>& Catalogue() {
    // Built once, on the first call, and then shared. The tests depend on this: they index the
    // list from separate calls and pass begin() of one call with end() of another to the same
    // algorithm, which is valid only because each call returns the same vector.
    static const std::vector<Entry> entries = {
        // Start-up, managers and shell helpers.
        {"Main", {}},
        {"LazyMain", {{"gameManager"}, {"skillObj"}}},
        {"GameManager", {}},
        {"AppView", {}},
        {"MyComponentCtrl", {}},
        {"TimerManager", {}},
        {"InputManager", {}},
        {"DownloadManager", {}},
        {"SoundID", {{"soundID"}}},
        {"DebugLog", {{"isShowMessageOnScreen"}}},
        {"Clock", {}},
        {"EnvLightingUpdater", {{"AmbientColor"}, {"ResetWhenDisable"}}},
        {"HighLightHelper", {{"highlight_obj"}}},
        {"LuaManager", {}},
        {"PanelManager", {}},
        {"LuaBehaviour", {}},
        // Bundles, pools, the resource update, the network client.
        {"AssetBundleModule", {}},
        {"BundleLoadManager", {}},
        {"ResourceManager", {}},
        {"PoolCtrl", {}},
        {"ResourceUpdateModule", {}},
        {"FriendChatTools", {}},
        {"Net", {}},
        {"SDKEventController", {}},
        // Login flow and system panels.
        {"LoginManager", {}},
        {"LoginSceneCtrl", {{"m_ShowObject", kTargets}, {"m_ShowObject2", kTargets}}},
        {"UI_Login_Panel_Update",
         {{"Login_State"},
          {"InitServerID"},
          {"m_ServerOptionMax"},
          {"Obj_LogoName"},
          {"InputField_Account"},
          {"InputField_Password"},
          {"Button_Sdk_Login"},
          {"Text_VersionNumber"},
          {"Obj_LogoImg"},
          {"Obj_LogoRoot"},
          {"Node_SwitchServer"},
          {"Node_SelectServer"},
          {"Node_Login"},
          {"Button_SelectServer"},
          {"Text_SelectServerName"},
          {"Image_SelectServerState"},
          {"Toggle_ServerOption"},
          {"ToggleGroup_ServerOptionParent"},
          {"Content_OptionScrollView"},
          {"ScrollView_Option"},
          {"Toggle_MyServerOption"},
          {"Grid_ServerContainer"},
          {"Grid_RoleServerContainer"},
          {"Button_FixServerItem"},
          {"Text_FixServerItemName"},
          {"Image_FixServerItemState"},
          {"Image_ServerItemHighlight"},
          {"Button_ServerItem"},
          {"Text_TitleRecommedServerName"},
          {"Text_TitleRoleServerName"},
          {"Button_OpenNotice"},
          {"Node_Sdk_Login_UI"},
          {"Node_OpenNotice"},
          {"Node_ResetCache"}}},
        {"UI_Logo_Panel",
         {{"m_imgBg"},
          {"m_NodeType1"},
          {"m_NodeType2"},
          {"m_TextInfoB"},
          {"wait_Text"},
          {"logoObjs", kTargets},
          {"noticeObjs", kTargets},
          {"copyrightObjs", kTargets}}},
        {"UI_MessageBox_Update",
         {{"node_dialog"},
          {"btn_bg"},
          {"btn_close"},
          {"btn_ok"},
          {"text_btn_ok"},
          {"image_btn_icon_obj"},
          {"image_btn_icon"},
          {"btn_cancel"},
          {"text_btn_cancel"},
          {"text_title_obj"},
          {"text_title"},
          {"text_content"}}},
        {"UI_LoginQueue_Panel_Update", {{"m_TextContent"}, {"m_TextBtn"}, {"m_Btn"}}},
        {"LogoManager", {{"m_ResourceUpdate"}}},
        {"UI_ResUpdate_Panel_Update",
         {{"m_RootObjs", kTargets},
          {"m_Image_BG"},
          {"m_Logo"},
          {"Text_LoadingDescribe"},
          {"Text_LoadingSpeed"},
          {"Slider_ProcessBar"},
          {"m_ObjProcessBar"},
          {"wait_Text"},
          {"Text_LoadingFileName"},
          {"Button_ResetCache"},
          {"Text_ResetCache"},
          {"Button_Jump", kTargets},
          {"Text_Jump", kTargets}}},
        {"UI_Loading_Update", {}},
        {"UI_LoginNotice_Panel_Update",
         {{"m_ObjBlackBG"},
          {"m_ObjBG0"},
          {"m_ObjBG"},
          {"m_TextTitle"},
          {"m_TextContent"},
          {"m_TextBtn"},
          {"m_ButtonGoto"},
          {"m_ContentWarp"}}},
        {"UI_FadeInOut_Update", {{"m_Image_Black"}}},
        {"FloatDelayCtrl", {{"effectTemplate"}, {"effectPos"}}},
        {"UILoginServerOption", {}},
        {"UIServerItem", {}},
        // UI root, screen adaptation, atlas, the scroll rects and fitters.
        {"UIManager", {}},
        {"UISetRendererLayerHelper", {{"sortLayer"}, {"order"}, {"isAutoSetting"}}},
        {"DropDownHelper", {}},
        {"UISpriteCollection", {{"IncludeInactive"}}},
        {"UIButtonHelper", {{"normal", kSprite}, {"gray", kSprite}}},
        {"UIExport",
         {{"exportGameobject", R"([{"obj": {"$ref": 1}, "name": "Close", "type": "Button"}])"},
          {"exportPath"}}},
        {"UIScreenAdapter", {}},
        {"UpdateMatchWidthOrHeight", {}},
        {"AdjustRotateUIObj",
         {{"horObjs", R"([{"uiRt": {"$ref": 1}, "initSize": [10, 20]}])"}, {"verObjs", R"([])"}}},
        {"AutoAdjustAllScreen", {{"Align"}}},
        {"UITools", {}},
        {"UIRuntimeAtlas",
         {{"Size"},
          {"Format"},
          {"InitOnAwake"},
          {"ReplacePrefabSprites"},
          {"IncludeInactive"},
          {"HookOnEnable"},
          {"DisplayAtlas"},
          {"ExceptNames", R"(["icon_a"])"},
          {"Collections", R"([null])"}}},
        {"UIScrollRect",
         {{"Prefab"},
          {"_axis"},
          {"_threshold"},
          {"_alignBottom"},
          {"_viewport"},
          {"_content"},
          {"_moveAxis"},
          {"_rubberScale"},
          {"_elasticity"},
          {"_decelerationRate"},
          {"_movementType"}}},
        {"UIScrollRectWithBar", {{"_horizontalScrollbar"}, {"_verticalScrollbar"}, {"_scrollbarVisibility"}}},
        {"ContentRatioFitter", {{"_useAnchors"}, {"_horLimit"}, {"_horFit"}, {"_verLimit"}, {"_verFit"}}},
        {"ContentScaleFitter", {{"_baseSize"}, {"_maxScale"}, {"_horFit"}, {"_verFit"}}},
        {"MyGridLayoutGroup",
         {{"padding"},
          {"childAlignment"},
          {"startCorner"},
          {"startAxis"},
          {"cellSize"},
          {"spacing"},
          {"constraint"},
          {"constraintCount"}}},
        {"ContentSizeFitterWithMax",
         {{"horizontalFit"}, {"verticalFit"}, {"m_HorizontalSizeMax"}, {"m_VerticalSizeMax"}}},
        {"HollowOutMask", {{"IsHollowEvent"}}},
        // Recycling lists and carousels.
        {"UIWarpContent",
         {{"arrangement"},
          {"maxPerLine"},
          {"cellWidth"},
          {"cellHeight"},
          {"cellWidthSpace"},
          {"cellHeightSpace"},
          {"viewCount"},
          {"visibleCount"},
          {"offsetForVisible"},
          {"FixMaxCount"},
          {"deleteLastSpace"},
          {"notIndexingAuto"},
          {"ChangeItemSize"},
          {"CanLerp"},
          {"lerpType"},
          {"scrollRect"},
          {"content"},
          {"goItemPrefab"}}},
        {"BottomScrollViewLayout", {{"scrollRect"}, {"anchorObject"}, {"content"}}},
        {"AutoLayoutGridView", {{"col"}, {"row"}}},
        {"UIGroupWarpContent",
         {{"topHover"},
          {"cellHeight"},
          {"headerHeight"},
          {"heightSpace"},
          {"viewPixel"},
          {"scrollRect"},
          {"content"},
          {"goItemPrefab"},
          {"goHeaderPrefab"},
          {"CanLerp"},
          {"lerpType"}}},
        {"UIDiffSizeWarpContent", {{"layout"}, {"spacing"}, {"needMoveTop"}, {"itemPrefab"}, {"alignment"}}},
        {"DiffSizeContentItem", {{"text"}}},
        {"UIRingWrapContent",
         {{"m_Content"},
          {"m_ItemPrefab"},
          {"m_Radius"},
          {"m_ItemRadius"},
          {"m_StartAngle"},
          {"m_StartOffsetAngle"},
          {"m_EndOffsetAngle"},
          {"m_OneItemAngle"},
          {"m_ItemOffsetAngle"},
          {"m_ViewItemNum"},
          {"m_Elasticity"},
          {"m_Inertia"},
          {"m_Viewport"}}},
        {"EnhancedScrollView",
         {{"dragType"},
          {"dragOffset"},
          {"positionCurve", kCurve},
          {"rotationCurve", kCurve},
          {"scaleCurve", kCurve},
          {"materialCurves",
           R"([{"matType": 1, "propertyName": "_EmissionColor", "curve": {"keys": [[0, 1]]}}])"},
          {"playTime"},
          {"tapMaxDuration"},
          {"tapMaxMovement"}}},
        {"ScrollViewItem", {{"neighbor", R"({"left": {"$ref": 1}, "right": {"$ref": 1}})"}}},
        {"EnhancedScrollView2D",
         {{"selectIndex"}, {"scrollRect"}, {"mDuration"}, {"mRate"}, {"shouldFilter"}, {"m_dirType"}}},
        // Pages, tabs, input and fitters.
        {"ReScrollRect", {}},
        {"PageScrollTool", {{"bottomParent"}, {"bottomPrefab"}}},
        {"ScrollViewLayout",
         {{"itemPrefab"},
          {"LayoutParent"},
          {"scroll"},
          {"anchorObject"},
          {"CanLerp"},
          {"lerpType"},
          {"anchorIndex"},
          {"currentSelectIndex"}}},
        {"UI_ScrollerCtrl",
         {{"button_L"}, {"button_R"}, {"button_U"}, {"button_D"}, {"obj_Content"}, {"move_offset"}}},
        {"TutorialCircle", {{"_targetRect"}, {"IsHollowEvent"}, {"MaxRadius"}, {"AnimTime"}}},
        {"ReInputField", {}},
        {"TabNavigator", {{"_Selectable", kTargets}, {"FirstSelect"}}},
        {"TabItem", {{"NormalColor"}, {"SelectedColor"}, {"index"}, {"TabPage"}}},
        {"UIAutoScrollText",
         {{"chatText"}, {"content"}, {"bornPoint"}, {"gonePoint"}, {"tempText", R"(["one", "two"])"}}},
        {"NormalItemEffect", {}},
        {"SizeDepency", {{"ignoreBestFit"}, {"depency"}, {"padding"}, {"size_min"}, {"size_max"}}},
        {"RectFixedScale", {{"StandSize"}, {"BaseOnWidth"}}},
        {"UI_Item_Container",
         {{"BottomImage"},
          {"TopMarkImage"},
          {"contentObject"},
          {"BottomImageName"},
          {"TopMarkName"},
          {"contentName"}}},
        {"BackPackItemSaleSelect", {}},
        {"SimpleJoystick",
         {{"MovementRange"},
          {"HorizontalAxisName"},
          {"VerticalAxisName"},
          {"HideOnRelease"},
          {"MoveBase"},
          {"SnapsToFinger"},
          {"JoystickMoveAxis", "1"},
          {"JoystickBase"},
          {"Stick"},
          {"ClickBG"},
          {"IsPanCheckMode"},
          {"CanUIPenetrate"},
          {"TouchZone"}}},
        {"CustomJoystick",
         {{"MovementRange"}, {"ignorePower"}, {"partNum"}, {"useAngleOffset"}, {"AngleOffset"}}},
        // Effect attachers, drag and card input, display queues.
        {"EventForward", {{"Target"}, {"EventType"}, {"PressTime"}}},
        {"EventPass", {}},
        {"ClickHandCard",
         {{"OnPointerClickParam1"},
          {"OnPointerClickParam2"},
          {"receivingObject"},
          {"OnPointerEnterParam1"},
          {"OnPointerEnterParam2"},
          {"OnPointerExitParam1"},
          {"OnPointerExitParam2"}}},
        {"DragHandCard",
         {{"hasScroll"},
          {"isDragX"},
          {"isDragY"},
          {"minDragOffset"},
          {"maxConstraintOffset"},
          {"isSelf"},
          {"timeDelay"},
          {"DragParam"},
          {"DropParam"}}},
        {"DropHandCard",
         {{"receivingObject"},
          {"DropParam"},
          {"OnPointerEnterParam1"},
          {"OnPointerEnterParam2"},
          {"OnPointerExitParam1"},
          {"OnPointerExitParam2"}}},
        {"SmoothTranslateSortObj", {{"m_cardOffset"}, {"m_cardWidth"}}},
        {"UIDragCtrl", {{"SweepLayer"}, {"Viewport"}}},
        {"TutorialHelper",
         {{"m_transProxy"},
          {"m_transBlock"},
          {"m_hollowMask"},
          {"m_forward"},
          {"Circle"},
          {"m_arrowParent"},
          {"m_arrowOffset"}}},
        {"UIEffAttacher",
         {{"_prefab", kTemplate},
          {"ChangeEffTransform"},
          {"EffectPos"},
          {"EffectScale"},
          {"GameObjectCtrl"},
          {"EffectParents", kTargets}}},
        {"UIMultiEffAttacher",
         {{"Nodes", R"([{"_prefab": {"$ref": 1}, "ChangeEffTransform": true, "EffectPos": [1, 2, 3],
                        "EffectScale": [1, 1, 1], "GameObjectCtrl": true, "InitOnAwake": false, "_beginStop": true,
                        "EffectParents": [{"$ref": 1}, null]},
                       {"_prefab": {"$asset": {"bundle": "catalogue.vbdl", "name": "Item"}}}])"}}},
        {"UIEvent", {{"ListenType"}}},
        {"UIReplaceDisplayItem", {{"MaxCount"}, {"RemainSeconds"}, {"MinSeconds"}, {"Prefab", kTemplate}}},
        {"UIDisplayOneByOne", {{"Prefab", kTemplate}, {"MiniInterval"}, {"AutoRecycleTime"}}},
        {"UI_MessageInfo_Update",
         {{"m_Image_BG"},
          {"m_Text"},
          {"m_ani"},
          {"m_ImageIcon"},
          {"m_ImageTask"},
          {"m_ImageHead"},
          {"m_Button"},
          {"m_CompleteType"}}},
        {"UI_WorldText_Update", {{"target"}, {"offset"}}},
        {"UI_TestFull_Panel", {{"Text_Desc"}, {"Button_Close"}}},
        {"CaretPosRecorder", {}},
        {"UICharLimit", {{"CharLimit"}, {"_input"}}},
        {"AssetHolder", {{"Asset", kTemplate}}},
        // Mesh effects, head-up texts and model previews.
        {"UIImageText", {{"RawImg"}, {"_zeroSpriteId"}, {"_atlasType"}, {"_spacing"}}},
        {"TextHPValueCtrl",
         {{"m_kTextDamage"},
          {"m_kTextRecover"},
          {"m_kTextCritical"},
          {"m_kImgDefense"},
          {"m_kTextSkillDescribe"},
          {"m_kTextSkill2"},
          {"m_kTextBuffBenefit"},
          {"m_kTextBuffHarmful"},
          {"Prefabs", kTargets},
          {"m_damageOffset"}}},
        {"BattleTextPoolCtrl", {{"textComponent"}, {"ImgText"}, {"DelayReleaseTime"}}},
        {"BattleCountDown", {}},
        {"CountDownTimer", {{"isChinese"}, {"timeFormat"}}},
        {"UITimer", {{"LeftTime"}, {"AutoStart"}}},
        {"DelayTimeRemove", {}},
        {"UIImageMirror", {{"_direction"}}},
        {"UICircleImage", {{"FillPercent", "0.5"}, {"Fill"}, {"Thickness"}, {"Segements"}}},
        {"ShrinkText", {}},
        {"TextAlphaAdapter", {}},
        {"DollControl", {}},
        {"CameraPreview", {{"ObjectCamera"}}},
        {"LookAtCamera", {}},
        {"HpBarFollow3DNorrel", {{"ExtraScale"}}},
        // Helper scripts.
        {"EffectMask", {{"maskMode"}}},
        {"EffectPlayer",
         {{"holdEffect"}, {"moveEffect"}, {"highlightEffect"}, {"intervalTrans"}, {"toTrans"}}},
        {"SortingLayerController",
         {{"layerSettingType"}, {"autoSetting"}, {"fixedPanelId"}, {"orderOpValue"}}},
        {"ResetWidth", {{"m_Offset"}, {"m_High"}, {"m_SetHeight"}, {"m_IsMutil"}}},
        {"PreferredAutoSize",
         {{"FindImage"},
          {"FindText"},
          {"DefaultSize"},
          {"Offset"},
          {"ApplyWidth"},
          {"ApplyHeight"},
          {"NeedUpdate"},
          {"DelayUpdate"}}},
        {"NoDrawBlock", {}},
        {"HexagramMesh", {}},
        {"Gradient", {{"gradientMode"}, {"gradientDir"}, {"overwriteAllColor"}, {"vertex1"}, {"vertex2"}}},
        {"BezierPoint", {{"_curve"}, {"handleStyle", "1"}, {"_direction"}, {"_handle1"}, {"_handle2"}}},
        {"BezierCurve",
         {{"resolution"},
          {"drawColor"},
          {"_close"},
          {"points", R"([null])"},
          {"EnableFieldOfViewFlag"},
          {"FrustrumSizeSlider"}}},
        {"AnimationCurveHelper", {{"positionCurve", kCurve}}},
        {"LongPressEventTrigger",
         {{"TimeInterval"},
          {"TimeDelay"},
          {"IsRepeat"},
          {"OnLongPress", kListener},
          {"OnPress", kListener},
          {"OnUp", kListener},
          {"OnDown", kListener}}},
        {"PointerTrigger", {{"OnClick", kListener}}},
        {"UI_Joystick_Ctrl",
         {{"m_eMode"}, {"m_HideTime"}, {"Image_Bg"}, {"Image_Fg"}, {"Image_Point"}, {"m_Radium"}}},
        {"PrefabHelper", {{"prefabObj"}, {"hasGrid"}}},
        {"ScreenSwitchModule", {{"m_TestRect"}, {"m_Width"}, {"m_Height"}}},
        {"HPBarFollow", {{"FollowNorrel"}, {"offsetY"}}},
        {"TextPic", {}},
        {"EmojiText", {{"IsHandleHref"}}},
        {"DramaWordPlay", {{"CallFinishedTime"}}},
        // Cameras.
        {"AdjustCamFovCfg", {{"DefaultWidth"}, {"DefaultHeight"}}},
        {"AdjustSplitCamera", {{"DefaultWidth"}, {"DefaultHeight"}}},
        {"GravityCameraCfg", {{"XSpeed"}, {"YSpeed"}, {"SmoothRotateSpeed"}}},
        {"ResetCameraTransform", {}},
        {"RenderDepthCamera", {{"replaceShader", kShader}}},
        {"TouchCamera",
         {{"RotateSpeed"},
          {"ZoomSpeed"},
          {"MobileZoomSeepd"},
          {"RotateYMin"},
          {"RotateYMax"},
          {"DistanceMin"},
          {"DistanceMax"},
          {"MaxOffset"}}},
        {"BattleCamera",
         {{"CritterDefaultOffset_"},
          {"CritterEvolutionOffset_"},
          {"PlayerTargetOffset"},
          {"m_Debug"},
          {"cam_path_array", R"(["Camera/Path01"])"}}},
        {"CamCfg", {{"offset_config"}, {"vectorSmooth"}, {"rotationSmooth"}, {"debugMode"}}},
        {"LerpMoveCamera", {{"m_fSpeed"}, {"m_fFinishEpsilon"}, {"m_fSpeedUpEpsilon"}}},
        {"BezierCamera", {{"_curve"}, {"_beginPercent"}, {"PercentTime"}, {"MoveTime"}, {"Debug"}}},
        {"ModelDragCtrl", {{"PickTargetLayer"}, {"SweepLayer"}, {"ClickLayer"}}},
        {"CritterTapController", {{"layer"}, {"tapGameObject"}, {"penetrateUGUI"}}},
        {"CritterRotateController", {{"rotateGameObject"}, {"RTTextureObj"}, {"CanUICamera"}}},
        // Town, guild, home and map scenes.
        {"SceneDollBase", {}},
        {"PlayerMoveController", {}},
        {"GameTownSceneControl",
         {{"m_OwnHeroRoot"},
          {"m_OtherHeroRoot"},
          {"m_SceneObjsRoot"},
          {"m_CameraMoveAnimator"},
          {"m_CabHideSceneRoot", kTargets},
          {"m_RuntimeAnimatorController", kController},
          {"hologramMat", kMaterial},
          {"PlayerMoveSpeed"},
          {"MoveIsUseTimeDelta"},
          {"MoveDisPerFrame"},
          {"PlayerMoveAcceleration"},
          {"PlayerMoveAniSpeed"},
          {"OffsetOfDesAndMaster"},
          {"OffsetOfPetAndMaster"},
          {"m_fSyncPosTime"},
          {"IsCanJoyStickUntilAutoGoto"},
          {"CheckCameraCanViewLength"},
          {"CheckCameraCanViewBound"},
          {"OwnPlayerLeaveHomeDoorOpenTime"},
          {"OwnPlayerLeaveHomeAniTime"},
          {"m_TapMaxDuration"},
          {"m_TapMaxMove"},
          {"m_DragCheckValue"},
          {"m_JoyStickAreaWidthRate"},
          {"m_JoyStickAreaHeightRate"}}},
        {"GameGuildSceneControl", {{"m_OtherHeroRoot"}}},
        {"GameHomeSceneControl", {{"m_OwnHeroRoot"}, {"m_SceneObjsRoot"}}},
        {"GameTownShaderControl", {{"hologramMat", kMaterial}}},
        {"AreaEffectConfigObj",
         {{"m_Configs", R"([{"m_Name": "Fountain", "m_EffectAnimator": {"$ref": 1}, "m_StartDelayTime": 0.5,
                            "m_StartParam": "Go", "m_StopDelayTime": 1.5, "m_StopParam": "Halt"}])"}}},
        {"HeadLookCameraConfigObj", {{"m_IsSetConfigToTarget"}, {"m_Config"}}},
        {"HeadLookCamera",
         {{"m_DistancePect_Init"}, {"m_ZoomScale"}, {"m_ConfigPlayerObj"}, {"IsUseCameraBlock"}}},
        {"BubbleInfo",
         {{"EBubbleType"},
          {"RotateSameCamera"},
          {"IsAutoSize"},
          {"IsCustomSize"},
          {"CustomScale"},
          {"UIOffset"},
          {"UIRotation"},
          {"UIScale"},
          {"m_TitleIDType"},
          {"m_TitleID"},
          {"m_Title"},
          {"m_MessageIDType"},
          {"m_MessageID"},
          {"m_Message"},
          {"m_NeedOverlayShader"},
          {"CheckCameraCanViewLength"},
          {"CheckCameraCanViewBound"},
          {"isShowDebugLine"}}},
        {"SceneSchedulerNative", {}},
        {"SceneCharCtrl", {{"BubbleUIOffset"}}},
        {"RuvuDeRadirevaSceneControl",
         {{"m_dollRoot"},
          {"WalkSpeed"},
          {"DragSpeed"},
          {"RandomHeightList", R"([1.5, 2.5])"},
          {"BubbleUIOffset"}}},
        {"GenericMapSceneCtrl",
         {{"CameraCtrl"},
          {"CameraCtrl._headLookObj"},
          {"CameraCtrl._camFollow"},
          {"ModelRoot"},
          {"_PointLB"},
          {"_PointRT"}}},
        {"UIIsleCtrl", {{"_pointerParent"}, {"_pointerPrefab", kTemplate}, {"_cellScroll"}}},
        // Actors, sound, dialogue and cut-scene commands.
        {"ZarvoActorCtrl", {}},
        {"RoleExpressionCtrl",
         {{"faceRoot"},
          {"expressions",
           "[{\"expType\": 2, \"mainTex\": " CATALOGUE_ASSET("Tex") ", \"normalTex\": null}]"}}},
        {"AudioCtrl", {{"Clips", kSounds}}},
        {"AudioManager", {}},
        {"PlaySoundID", {{"soundID"}}},
        {"DialogueMgr", {}},
        {"DialogueAction", {}},
        {"ZarvoCmtTimeLineCtrl",
         {{"Length"}, {"IsCanPause"}, {"IsLoop"}, {"LoopStart"}, {"LoopEnd"}, {"CtrlBgmVolume"}}},
        {"CmtTimeScale", {{"Start"}, {"End"}, {"TimeScaleRate"}, {"FirstTime"}, {"ThirdTime"}}},
        {"CmtAnimation", {{"m_Anim"}, {"FadeToNone"}, {"PlayForTarget"}}},
        {"CmtAudio",
         {{"PosType"}, {"Audio", kSound}, {"Voice"}, {"RandomVoice"}, {"IsLoop"}, {"TimeScaleState"}}},
        {"CmtPauseAnimation", {{"m_Anim"}}},
        {"CmtEmotion", {{"Type"}, {"Index"}}},
        {"CmtTurnTo", {{"FirstTime"}, {"ThirdTime"}}},
        {"CmtMove", {{"PosType"}, {"TargetRootType"}, {"IsMoveTarget"}, {"OffsetPos"}, {"Acceleration"}}},
        {"CmtMoveCurrent",
         {{"PosType"}, {"TargetRootType"}, {"IsMoveTarget"}, {"OffsetPos"}, {"Acceleration"}}},
        {"CmtReturn", {{"Acceleration"}, {"IsMoveTarget"}}},
        {"CmtRotate", {{"RotateSpeed"}, {"Acceleration"}}},
        {"CmtScale", {{"DstScale"}, {"ScaleTime"}, {"IsSacleTarget"}}},
        {"CmtTrack",
         {{"Mode"},
          {"Prefab"},
          {"SelfNode"},
          {"TargetNode"},
          {"DelayReleaseTime"},
          {"Acceleration"},
          {"m_kAnimClip", kClip}}},
        {"CmtEffectOnNode",
         {{"Prefab"}, {"EffectTarget"}, {"EffectNode"}, {"IsFollow"}, {"IsResetRot"}, {"DelayReleaseTime"}}},
        {"CmtEffectOnPos", {{"Prefab"}, {"PosType"}, {"DelayReleaseTime"}, {"IsScale"}}},
        {"CmtUIEffect", {{"Prefab"}}},
        {"CmtHideCritters", {{"HideType"}}},
        {"CmtCameraAnim",
         {{"StartPos"},
          {"m_kAnimClip", kAnimClip},
          {"MirrorCamera"},
          {"SkipParentRot"},
          {"FirstTime"},
          {"ThirdTime"}}},
        {"CmtFadeCameraPlane", {{"FadeTime"}, {"MinAlpha"}}},
        {"CmtHideScene", {{"FadeTime"}}},
        {"CmtSkybox", {{"Skybox", kMaterial}}},
        {"CmtMaterialAnim",
         {{"m_eTarget"},
          {"Propertys", R"([{"ShaderProperty": "_Cutoff", "StartValue": 0, "EndValue": 1}])"},
          {"FirstTime"},
          {"ThirdTime"}}},
        {"CmtReplaceMaterial", {{"Orignal", kMaterial}, {"Replace", kMaterial}}},
        {"CmtReplaceMat",
         {{"m_eTarget"}, {"ShaderProperty"}, {"StartValue"}, {"EndValue"}, {"FirstTime"}, {"ThirdTime"}}},
        {"CmtReplaceMat2", {{"Replace", kMaterials}}},
        {"MatExcept", {}},
        {"CmtCameraFocus", {{"FirstTime"}, {"ThirdTime"}, {"TargetPos"}}},
        {"CmtCameraNearFar", {{"OffsetY"}, {"FirstTime"}, {"ThirdTime"}, {"Distance"}}},
        {"CmtCameraRotate",
         {{"RotateType"}, {"FirstTime"}, {"ThirdTime"}, {"Rotate"}, {"RotationAxis"}, {"EffectNode"}}},
        {"CmtCameraFollow", {}},
        {"CmtCameraScale", {{"Fov"}, {"FirstMotionDuration"}, {"LastMotionDuration"}}},
        {"CmtCameraShake", {{"ShakeType"}, {"Amplitude"}, {"Frequency"}, {"Acceleration"}}},
        // Render effects.
        {"FogControl", {{"FadeSpeed"}}},
        {"UnderWaterFog",
         {{"fogColor"}, {"height"}, {"heightDensity"}, {"startDistance"}, {"fogShader", kShader}}},
        {"CameraDepthMode", {}},
        {"Mirror",
         {{"textureSize"}, {"clipPlaneOffset"}, {"reflectLayers", "255"}, {"replaceShader", kShader}}},
        {"ShadowProjectorModule", {{"m_nowConfig"}, {"m_LightObject"}, {"m_shadowCasterList", kTargets}}},
        {"ShadowProjector", {{"m_LightObject"}, {"m_TextureWidth"}, {"m_TextureHeight"}, {"m_ShadowFactor"}}},
        {"SubCamera", {}},
        {"AddGUIOverlayShader", {{"NoChangeGray"}}},
        {"RenderLayerSetting", {{"SortingLayer"}, {"OrderInLayer"}}},
        // Tweens.
        {"uTweenFloat",
         {{"easeType"},
          {"loopStyle"},
          {"animationCurve", kCurve},
          {"ignoreTimeScale"},
          {"delay"},
          {"duration"},
          {"tweenGroup"},
          {"callWhenFinished"},
          {"from"},
          {"to"}}},
        {"uTweenAlpha", {{"from"}, {"to"}, {"includeChildren"}}},
        {"uTweenVector3", {{"from"}, {"to"}}},
        {"uTweenLocalPosition", {{"from"}, {"to"}}},
        {"uTweenWorldPosition", {{"from"}, {"to"}}},
        {"uTweenScrollbar", {{"from"}, {"to"}, {"NeedCarry"}}},
        {"uTweenGameObjectTranslate", {}},
        {"uTweenGameObject", {}},
        {"uTweenGameObjectTranslatePosToScreen", {}},
        {"uTweenBezier", {{"isWorld"}, {"isUIRT"}}},
        {"uTweenShake", {}},
        {"MyDragObject", {{"DropGoBackTime"}}},
        // Device tools and holders.
        {"DynamicResolution",
         {{"EnableText"},
          {"DisableResolutionChangesAndEvaluation"},
          {"StartingRatioOverride"},
          {"StaticResolution"},
          {"BasedOnSceneAvg"},
          {"InvokeRecursively"},
          {"OnlyOnSceneChange"},
          {"InferiorFpsLimit"},
          {"SuperiorFpsLimit"},
          {"PrintLog"},
          {"RegimePeriod"},
          {"AvgFpsStartPeriod"},
          {"fpsMeasurePeriod"}}},
        {"DMProfiler", {{"RefreshInterval"}}},
        {"MaterialHolder", {{"Render"}, {"Mats", kMaterials}}},
        {"MeshLightmapSetting", {{"lightmapIndex"}, {"lightmapScaleOffset"}}},
        {"SerializedLightmapSetting",
         {{"mode"},
          {"flag"},
          {"m_ModifyObjs", kTargets},
          {"lightmapFar", kTextures},
          {"lightmapNear", kTextures}}},
        {"DisableGo", {{"objects", kTargets}}},
        // Test and demo scenes.
        {"SphereBehaviour", {}},
        {"TestScript", {{"max"}}},
        {"TestScript2", {{"movingObjects", kTargets}}},
        {"Water", {{"waveFrequency"}, {"waveHeight"}, {"waveLength"}, {"edgeBlend"}, {"forceFlatShading"}}},
        {"Body", {}},
        {"Spawner", {{"obj"}, {"spawnRate"}, {"forceMultiplier"}}},
        {"StartForce", {{"force"}}},
        {"World", {}},
        {"Rotate", {}},
        {"CameraRotate", {{"target"}, {"speedMod"}}},
        {"TestGame", {}},
        {"TestBattle", {{"ShowGroup1"},      {"ShowGroup2"},      {"SelfTrainerID"},   {"SelfCritterId1"},
                        {"SelfCritterLv1"},  {"SelfCritterId2"},  {"SelfCritterLv2"},  {"SelfCritterId3"},
                        {"SelfCritterLv3"},  {"SelfCritterId4"},  {"SelfCritterLv4"},  {"SelfCritterId5"},
                        {"SelfCritterLv5"},  {"SelfCritterId6"},  {"SelfCritterLv6"},  {"EnemyTrainerID"},
                        {"EnemyCritterId1"}, {"EnemyCritterLv1"}, {"EnemyCritterId2"}, {"EnemyCritterLv2"},
                        {"EnemyCritterId3"}, {"EnemyCritterLv3"}, {"EnemyCritterId4"}, {"EnemyCritterLv4"},
                        {"EnemyCritterId5"}, {"EnemyCritterLv5"}, {"EnemyCritterId6"}, {"EnemyCritterLv6"},
                        {"NormalSkill"},     {"BlowSkill"},       {"MoreHP"},          {"ShowUI"},
                        {"ShowHP"},          {"Canvas"},          {"HPPanel"},         {"HPS", R"([null])"}}},
        {"DialogueSceneTest",
         {{"DialogueID"},
          {"TamerMode"},
          {"ActorID"},
          {"TamerID"},
          {"ActorPos"},
          {"ActorScale"},
          {"ActorIDMin"},
          {"ActorIDMax"},
          {"RawImageSize"},
          {"RawImageAnchoredPosition"},
          {"RenderTextureSizeRatio"},
          {"ModelPosToCamera"},
          {"ModelRotate"},
          {"antiAliasing", "2"}}},
    };
    return entries;
}

// Another value of the same form as a default: numbers and texts change, flags flip, records
// change field by field; references and lists stay as they are.
json Vary(const json& v) {
    if (v.is_boolean()) return !v.get<bool>();
    // Must come before the test for integers, because nlohmann's is_number_integer() is true for
    // unsigned values as well. Taken first, an unsigned number keeps its form and its full range;
    // through int64_t a value of 2^63 or more would not fit. Example: 3 becomes 4.
    if (v.is_number_unsigned()) return v.get<uint64_t>() + 1;
    // Reached by signed integers only, for instance a default of -1, which becomes 0. Whether the
    // new number has a meaning for the field, such as a member of an enumeration, is not
    // considered here; an entry that needs a particular number states it as its value.
    if (v.is_number_integer()) return v.get<int64_t>() + 1;
    // One half is a power of two, so ordinary defaults move without a rounding error of their own:
    // 1.0 becomes 1.5 and survives being held as a float. A step such as 0.1 would already be
    // inexact before the component saw it.
    if (v.is_number_float()) return v.get<double>() + 0.5;
    // Adding a letter gives a different text whatever the default is, and one that is not empty
    // even where the default is, so a field that was skipped can be told from a field that was
    // set.
    if (v.is_string()) return v.get<std::string>() + "x";
    // A record that holds $ref is left out, because changing its number would point it at another
    // object. Other records are varied member by member and keep their keys: {"x": 1, "on": false}
    // becomes {"x": 2, "on": true}.
    if (v.is_object() && !v.contains("$ref")) {
        // A copy is needed since v is const. items() hands out references into this copy, so
        // assigning to value changes the member in place, and members that Vary cannot change are
        // simply written back as they were.
        json out = v;
        for (auto& [key, value] : out.items())
            value = Vary(value);
        return out;
    }
    // Vectors, colours, rectangles and other plain rows of numbers: [0, 0, 1] becomes [1, 1, 2].
    // The length stays the same, which matters for a field that accepts only a fixed count. One
    // member that is no number, such as a nested list or a null, sends the whole list to the last
    // line.
    if (v.is_array() && !v.empty() &&
        std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
        json out = json::array();
        for (const json& e : v)
            out.push_back(Vary(e));
        return out;
    }
    // Null, references, empty lists and lists of anything but numbers end here unchanged. A field
    // with such a default would be set to what it already holds, which proves nothing, so its
    // entry in the catalogue should give a value.
    return v;
}

// The base fixture supplies the log capture and the Run call for scripts that the tests use; this
// class adds the bundle that the $asset values refer to. GoogleTest makes a new fixture for each
// test, so the bundle is written, packed and opened anew each time and no test sees what another
// left in it.
class ComponentCatalogue : public BootedScriptFixture {
  protected:
    // A bundle of one asset of each kind a field can name, packed and opened as the client does.
    void SetUp() override {
        // This override replaces the base's SetUp, so the base's work happens only because it is
        // called here. A fatal assertion inside that call ends the call alone; the lines below
        // would still run.
        BootedScriptFixture::SetUp();
        // In each path the folder is the bundle, the part of the file name before the first dot is
        // the asset's name, and the rest tells the kind. The files hold the bare minimum for their
        // kind, since the tests set fields to these assets and do not play or draw them. All must
        // be written before Pack.
        content.Write("catalogue.vbdl/Mat.mat.json", json{{"shader", "Unlit/Texture"}});
        content.Write("catalogue.vbdl/Tex.png", bundle_test::TestPng(2, 2));
        content.Write("catalogue.vbdl/Icon.png", bundle_test::TestPng(2, 2));
        // The rectangle 0, 0, 2, 2 covers the whole of the 2 by 2 picture written just above. If
        // the size of that picture changes, this has to change with it.
        content.Write("catalogue.vbdl/Icon.sprite.json", json{{"rect", {0, 0, 2, 2}}});
        content.Write("catalogue.vbdl/Voice.audio.json",
                      json{{"length", 0.1}, {"channels", 1}, {"frequency", 8000}});
        content.Write("catalogue.vbdl/Move.anim.json", std::string(kClip));
        // The number of braces matters. nlohmann turns a braced list into an object when each
        // member is a pair that begins with a string, and into an array otherwise, so the
        // additional pair makes this {"states": [{"name": "Idle"}]}, a list holding one state, and
        // not a single record.
        content.Write("catalogue.vbdl/Camera.controller.json", json{{"states", {{{"name", "Idle"}}}}});
        content.Write("catalogue.vbdl/Depth.shader.json", json{{"shader", "Hidden/Depth"}});
        content.Write("catalogue.vbdl/Item.template.json", json{{"format", 1}, {"root", {{"name", "Item"}}}});
        // Pack reports by text, and an empty one means success, so a failure prints its reason.
        // The assertions are fatal because without the bundle each asset field would fail for the
        // same cause; after a fatal failure in SetUp GoogleTest does not run the test body.
        ASSERT_EQ(content.Pack(), "");
        ASSERT_TRUE(content.Open("catalogue.vbdl"));
    }
    // A member and not a local of SetUp, so that it lives as long as the fixture: the references
    // are resolved later, while the test body runs.
    PackedContent content;

    // The field of the type (or a base), or none.
    static const engine::ComponentField* FieldOf(const engine::ComponentType& type, const std::string& name) {
        // Null when the type has no field of that name. Callers that take the name from the
        // catalogue check for this. The pointer leads into the type's own description, so it is
        // not to be freed.
        return type.FindField(name);
    }
    // The value the test sets, and the form in which a component of the type gives it back.
    struct Setting {
        // Goes into the template as it stands. It can differ from what the component gives back: a
        // field that stores a float returns 0.1 as roughly 0.10000000149, so comparing the
        // component with this value would fail although nothing was lost.
        json value;
        // Also null when no scratch component could be made, when the field lacks a reader or a
        // writer, or when the reader refused the value. In each of these cases the walk leaves out
        // the comparison and relies on its other checks.
        json expected;  // null: a reference, not compared
    };
    // Tries the value on a throwaway component first: takes the default through the field's
    // writer, varies it, feeds it to the reader and notes what the writer then returns. Example: a
    // whole number with default 0 is varied to 1, read in and written out as 1, and the component
    // made by the template must later give 1 as well.
    static Setting SettingFor(const engine::ComponentType& type, const engine::ComponentField& field,
                              const Field& spec) {
        // Leaves before any scratch object is made. For a reference it is enough to know whether
        // it was set, which the walk finds out through writeRef, so there is no value to expect.
        if (field.IsReference()) return {json{{"$ref", 1}}, nullptr};
        // Without a given text the value stays null until the default is read below, and remains
        // null if that cannot be done. A malformed text in the catalogue makes parse throw, which
        // fails the test that called.
        json value = spec.value ? json::parse(spec.value) : json();
        // The default, from a scratch component of the type on an inactive object.
        engine::SceneObject* scratch = engine::SceneObject::Create("Scratch");
        // Switched off before the component is added, so the component is at no time on an active
        // object. Only the registered fields are wanted from it, not its behaviour in the scene.
        scratch->SetActive(false);
        // Adding may yield null, so each use of c below is guarded. The function then still
        // returns a value for the template, and the failure shows where the walk looks for the
        // component.
        engine::Component* c = scratch->Add(type.name);
        // The writer gives the current content of a component on which nothing has been set yet,
        // that is, the default. A value given in the catalogue takes precedence and is not varied.
        if (!spec.value && c && field.write) value = Vary(field.write(*c));
        json expected;
        if (c && field.read && field.write) {
            // While this object lives, references inside a value resolve to nothing and are
            // written as null. The target of id 1 exists only in the template to come, so a record
            // such as a listener has nothing to find here. The scope ends with the block, so later
            // reads and writes do not see it.
            engine::ReferenceScope scope([](const json&) -> engine::Object* { return nullptr; },
                                         [](engine::Object*) { return json(); });
            // Reading and writing through the same field puts the value into the component's own
            // form, with its number types, limits and defaults for members left out. That form is
            // what the template's component has to match. A refusal only cancels the expectation;
            // the value still goes into the template.
            try {
                field.read(*c, value);
                expected = field.write(*c);
            } catch (const std::exception&) {
                expected = nullptr;  // the walk reports the refusal
            }
        }
        // Done after the try block, so it happens even when the reader threw. c points to nothing
        // valid from here on, but value and expected are copies and do not depend on it. Removing
        // the object at once keeps scratch objects from piling up, one for each field that is not
        // a reference.
        engine::Runtime::Current().DestroyNow(scratch);
        return {value, expected};
    }
};

// The walk below sets what the catalogue lists; a field a class registers and the catalogue leaves
// out would go untried. A class's own fields are listed with it; those of a base of the program's
// (the cut-scene commands', the tweens') with it or with another class that derives from the base.
// The engine's own types are tried by the engine's tests.
TEST_F(ComponentCatalogue, ListsEveryFieldItsClassesRegister) {
    // A second registry, filled with the engine's types alone. The shared registry holds them
    // together with the program's and cannot tell the two groups apart, so the names collected
    // here mark where the walk up a class's bases must stop.
    engine::ComponentRegistry engineOnly;
    RegisterEngineComponents(engineOnly);
    const std::vector<std::string> engineTypes = engineOnly.Names();
    auto& registry = engine::ComponentRegistry::Get();
    // True when the named class is the given type or has it among its bases. The pointers can be
    // compared because both come from the shared registry; types from engineOnly are different
    // objects and are matched by name instead. An unknown name gives null from Find, so the loop
    // does not run and the answer is false.
    auto derives = [&](const char* name, const engine::ComponentType* base) {
        for (const engine::ComponentType* t = registry.Find(name); t; t = t->Base())
            if (t == base) return true;
        return false;
    };
    // Compares whole names, letter by letter. For a dotted field the entry must therefore list the
    // full dotted name; listing the part before the dot does not cover it.
    auto lists = [](const Entry& e, const std::string& field) {
        return std::any_of(e.fields.begin(), e.fields.end(), [&](const Field& f) { return field == f.name; });
    };
    for (const Entry& e : Catalogue()) {
        const engine::ComponentType* type = registry.Find(e.type);
        // Goes from the class itself up through its bases. If the class is not registered, type is
        // null and nothing is checked here; the other test reports that case by name.
        for (const engine::ComponentType* t = type; t; t = t->Base()) {
            // Ends the walk instead of skipping one step: once an engine type is reached, the
            // types above it are taken to be the engine's too, and their fields are left to the
            // engine's own tests.
            if (std::find(engineTypes.begin(), engineTypes.end(), t->name) != engineTypes.end()) break;
            for (const engine::ComponentField& f : t->fields) {
                // A field of the class itself counts only if its own entry lists it. A field of a
                // base also counts if the entry of any class deriving from that base does. So if
                // easeType belongs to a base shared by the tweens, its listing under uTweenFloat
                // covers uTweenAlpha as well, while includeChildren, if it is uTweenAlpha's own,
                // must stand in that entry.
                const bool listed =
                    t == type ? lists(e, f.name)
                              : std::any_of(Catalogue().begin(), Catalogue().end(), [&](const Entry& other) {
                                    return derives(other.type, t) && lists(other, f.name);
                                });
                // Not fatal, so one run names all fields that are missing. A missing field of a
                // base is reported once for each catalogued class that derives from it; adding it
                // to one of those entries settles them all.
                EXPECT_TRUE(listed) << e.type << "." << f.name << " (of " << t->name
                                    << ") is not in the catalogue";
            }
        }
    }
}

// Works in four steps: build one template document from the catalogue, instantiate it, look
// through the log and then through each component, and last let a script add each class. Failures
// for a single class or field are recorded and passed over, so that one bad entry does not hide
// the others.
TEST_F(ComponentCatalogue, EveryClassIsMadeByATemplateWithEveryFieldAndByAddComponent) {
    auto& registry = engine::ComponentRegistry::Get();
    // One template: a target object carrying the usual controls, then one object per class.
    json targetComponents = json::array();
    // The names must be types of the registry, since the template makes them like any other
    // component. A reference field that wants a type not in this list cannot be set; it then has
    // to show up in the log as refused, which is checked further down.
    for (const char* t :
         {"RectTransform", "Image", "Text", "Button", "Toggle", "Slider", "Scrollbar", "ScrollRect",
          "InputField", "Camera", "Animator", "Animation", "RawImage", "MeshRenderer", "AudioSource"})
        targetComponents.push_back({{"type", t}});
    // The id 1 is what each {"$ref": 1} in the catalogue and in SettingFor means, so the two must
    // change together. json::array keeps the outer braces a list, to which the children for the
    // classes are added.
    json children = json::array({{{"name", "Target"}, {"id", 1}, {"components", targetComponents}}});
    // Runs parallel to the catalogue: place i holds the field names and values for entry i. It has
    // its full size from the start, so an entry that is passed over leaves an empty list and the
    // later ones keep their places.
    std::vector<std::vector<std::pair<std::string, json>>> expected(Catalogue().size());
    for (size_t i = 0; i < Catalogue().size(); ++i) {
        const Entry& e = Catalogue()[i];
        const engine::ComponentType* type = registry.Find(e.type);
        // A type without a factory is known by name but cannot be made, so it fails just like an
        // unknown one. The entry then gets no child in the document, and the loop over the made
        // objects reports it a second time as not made.
        if (!type || !type->factory) {
            ADD_FAILURE() << e.type << " is no component type of the client";
            continue;
        }
        // Starts as an empty object and not as null, so a class without listed fields gets
        // "fields": {} in the document.
        json fields = json::object();
        for (const Field& f : e.fields) {
            const engine::ComponentField* field = FieldOf(*type, f.name);
            if (!field) {
                ADD_FAILURE() << e.type << "." << f.name << " is not a field of the type";
                continue;
            }
            Setting s = SettingFor(*type, *field, f);
            fields[f.name] = s.value;
            // Values without an expectation are still set in the template and are left out of the
            // comparison only. A field whose writer returned null falls under this too, since null
            // is the mark for not compared.
            if (!s.expected.is_null()) expected[i].emplace_back(f.name, s.expected);
        }
        // The child takes the name of the class, which is how it is found again after
        // instantiation. The doubled braces after "components" make a list holding one record with
        // type and fields.
        children.push_back({{"name", e.type}, {"components", {{{"type", e.type}, {"fields", fields}}}}});
    }
    // The root is stored inactive so that the managers, cameras and panels of the catalogue are
    // put together and inspected in a tree that is switched off, where they are not meant to start
    // working beside one another.
    const json doc = {{"format", 1},
                      {"root", {{"name", "Catalogue"}, {"active", false}, {"children", children}}}};
    auto t = engine::Template::FromJson("Catalogue", doc);
    ASSERT_TRUE(t);
    // Drops what booting the client, the scratch components and the parsing of the document have
    // logged, so that the lines examined below come from the instantiation. The log must not be
    // cleared again before the end of the walk, because the check of refused references reads it
    // too.
    logs.Clear();
    engine::SceneObject* made = engine::Instantiate(*t);
    ASSERT_NE(made, nullptr);
    // The template reports a bad field in the log and carries on, so the lines have to be searched
    // for. Only those with the [Template] mark and one of the six phrases count as failures. The
    // phrases must match the wording of the messages: if a message is reworded without changing
    // this list, its complaint goes by unnoticed here. References of the wrong type have a wording
    // of their own, checked below.
    for (const auto& line : logs.Entries())
        if (line.text.find("[Template]") != std::string::npos &&
            (line.text.find("unknown component type") != std::string::npos ||
             line.text.find("is not a field") != std::string::npos ||
             line.text.find("wrong form") != std::string::npos ||
             line.text.find("cannot hold") != std::string::npos ||
             line.text.find("must be {") != std::string::npos ||
             line.text.find("left as it was") != std::string::npos))
            ADD_FAILURE() << line.text;
    for (size_t i = 0; i < Catalogue().size(); ++i) {
        const Entry& e = Catalogue()[i];
        // Looks below the made root by the name given to the child. Null means that the entry was
        // passed over while building or that the object was lost; either way c stays null and the
        // class is reported.
        engine::Transform* child = made->GetTransform().FindChildPath(e.type);
        engine::Component* c = child ? child->Owner().Get(e.type) : nullptr;
        if (!c) {
            ADD_FAILURE() << e.type << " was not made by the template";
            continue;
        }
        // The field can be used without a check for null: a name enters this list only after the
        // lookup succeeded and the field's writer was used on the scratch component. The
        // comparison is with the form the scratch component gave back, not with the text in the
        // catalogue.
        for (const auto& [name, value] : expected[i])
            EXPECT_EQ(FieldOf(*c->Type(), name)->write(*c), value) << e.type << "." << name;
        // A reference is set to the target, or refused as one of another type: never dropped.
        for (const Field& f : e.fields) {
            // Only references go further than the next line. If writeRef returns an object, the
            // field was set and nothing more is asked; plain values were already compared above.
            const engine::ComponentField* field = FieldOf(*c->Type(), f.name);
            if (!field || !field->IsReference() || field->writeRef(*c)) continue;
            // The class name appears twice because the object is named after its class: for the
            // field TabPage of TabItem the line would have to contain "TabItem.TabPage on TabItem
            // refers to id 1 of the wrong type". A reference that is empty and has no such line
            // was lost without a word, and that is the failure this finds.
            EXPECT_TRUE(logs.Contains(std::string(e.type) + "." + f.name + " on " + e.type +
                                      " refers to id 1 of the wrong type"))
                << e.type << "." << f.name << " was not set";
        }
    }

    // A script adds each by its name.
    std::string names;
    // Builds the inside of a Lua table: "Main", "LazyMain", "GameManager" and so on, each in
    // quotes, with a comma before each name but the first.
    for (const Entry& e : Catalogue())
        names += std::string(names.empty() ? "" : ", ") + "\"" + e.type + "\"";
    // Makes a new object for each name and collects the names for which AddComponent returned nil.
    // Joining an empty table gives an empty text, so success is "" and a failure prints the
    // classes concerned. The pieces of the script are joined without line breaks, so the space at
    // the end of each is needed to keep the Lua words apart.
    EXPECT_EQ(Run("local missing = {} for _, name in ipairs({" + names +
                  "}) do local go = ZarvoEngine.SceneObject.New(name) "
                  "if go:AddComponent(name) == nil then missing[#missing + 1] = name end end "
                  "return table.concat(missing, ', ')"),
              "");
}

}  // namespace
