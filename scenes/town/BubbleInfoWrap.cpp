/*
 * Makes BubbleInfo known to Lua and to the engine's component registry. One static function fills
 * the script class through a Registrar, between BeginClass and EndClass; a second gives the
 * registry the component's fields by name; a ClassOffer at the end hands both over. Small adapters
 * in bubble_info_wrap cover what a plain member pointer cannot express, such as an overloaded
 * method or a write-only callback. The two lists differ: scripts get runtime objects such as
 * UIRootObj, the registry gets settings such as m_TitleID.
 */
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/town/BubbleInfo.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;
using B = BubbleInfo;

namespace bubble_info_wrap {

// Create3DUIByCustomPrefab is overloaded, so its bare address would be ambiguous as a template
// argument; this and CreateSix give each form a name of its own. The callback arrives by value and
// is moved on, which saves a second copy of what it captured.
void CreateFour(B& b, const std::string& node, const std::string& prefab, bool overlay,
                B::ObjectAction done) {
    b.Create3DUIByCustomPrefab(node, prefab, overlay, std::move(done));
}
// Differs from CreateFour only by the two size flags at the end, so the argument count tells the
// two forms apart.
void CreateSix(B& b, const std::string& node, const std::string& prefab, bool overlay, B::ObjectAction done,
               bool autoSize, bool customSize) {
    b.Create3DUIByCustomPrefab(node, prefab, overlay, std::move(done), autoSize, customSize);
}

// The completion call is written by scripts; it reads back as nil.
int GetLoadCall(lua_State* L) {
    // The return value is the number of results Lua takes from the stack, so the nil counts as
    // one.
    lua_pushnil(L);
    return 1;
}
// The unary plus turns the captureless lambda into a plain function pointer, which can serve as a
// template argument of Setter.
constexpr auto kSetLoadCall = +[](B* b, B::ObjectAction call) { b->LoadUIObjCompleteCall = std::move(call); };
constexpr auto kTitleType = +[](B* b) { return b->m_TitleIDType; };
constexpr auto kSetTitleType = +[](B* b, TextType type) { b->m_TitleIDType = type; };

}  // namespace bubble_info_wrap

static void BubbleInfoWrap(Registrar& r) {
    using namespace bubble_info_wrap;
    r.BeginClass<B, engine::Component>("BubbleInfo");
    r.Function("SetUICanvas3DObjShow", Function<&B::SetUICanvas3DObjShow>);
    r.Function("ReleaseAllSubNode", Function<&B::ReleaseAllSubNode>);
    // Both forms share one script name; a further form needs its own adapter and a place in this
    // list.
    r.Function("Create3DUIByCustomPrefab", Overloads<&CreateFour, &CreateSix>);
    r.Function("SetCustomTrans", Function<&B::SetCustomTrans>);
    r.Function("SetText", Function<&B::SetText>);
    r.Function("SetTextID", Function<&B::SetTextID>);
    r.Function("Release3DUI", Function<&B::Release3DUI>);
    r.Function("Set3DUIShowState", Function<&B::Set3DUIShowState>);
    r.Function("SetTitleGray", Function<&B::SetTitleGray>);
    r.Function("SetTransToHeadMarkPos", Function<&B::SetTransToHeadMarkPos>);
    r.Function("RunUIObjLoadCompleteCallback", Function<&B::RunUIObjLoadCompleteCallback>);
    r.Function("CheckMainCameraCanView", Function<&B::CheckMainCameraCanView>);
    r.Variable("RotateSameCamera", Getter<&B::RotateSameCamera>, Setter<&B::RotateSameCamera>);
    r.Variable("IsAutoSize", Getter<&B::IsAutoSize>, Setter<&B::IsAutoSize>);
    r.Variable("IsCustomSize", Getter<&B::IsCustomSize>, Setter<&B::IsCustomSize>);
    r.Variable("CustomScale", Getter<&B::CustomScale>, Setter<&B::CustomScale>);
    r.Variable("UIOffset", Getter<&B::UIOffset>, Setter<&B::UIOffset>);
    r.Variable("UIRotation", Getter<&B::UIRotation>, Setter<&B::UIRotation>);
    r.Variable("UIScale", Getter<&B::UIScale>, Setter<&B::UIScale>);
    // With no way to read the stored call back, a script cannot chain an earlier callback: an
    // assignment replaces it.
    r.Variable("LoadUIObjCompleteCall", GetLoadCall, Setter<kSetLoadCall>);
    r.Variable("CheckCameraCanViewLength", Getter<&B::CheckCameraCanViewLength>,
               Setter<&B::CheckCameraCanViewLength>);
    r.Variable("CheckCameraCanViewBound", Getter<&B::CheckCameraCanViewBound>,
               Setter<&B::CheckCameraCanViewBound>);
    r.Variable("isShowDebugLine", Getter<&B::isShowDebugLine>, Setter<&B::isShowDebugLine>);
    // The script name TitleType stands for the field m_TitleIDType, reached through the two
    // adapters above.
    r.Variable("TitleType", Getter<kTitleType>, Setter<kSetTitleType>);
    // The text and image entries go through accessor methods, because the handles behind them are
    // private to the component.
    r.Variable("TextTitle", Getter<&B::TextTitle>, Setter<&B::SetTextTitle>);
    r.Variable("ImageBG", Getter<&B::ImageBG>, Setter<&B::SetImageBG>);
    r.Variable("ImageBGGray", Getter<&B::ImageBGGray>, Setter<&B::SetImageBGGray>);
    r.Variable("ImageIcon", Getter<&B::ImageIcon>, Setter<&B::SetImageIcon>);
    // The null setter makes this read-only: scripts may look at the root object but not swap it.
    r.Variable("UIRootObj", Getter<&B::UIRootObj>, nullptr);
    // Writing this from a script only changes the flag; it neither loads nor frees a bubble.
    r.Variable("IsLoadOk", Getter<&B::IsLoadOk>, Setter<&B::SetIsLoadOk>);
    r.EndClass();
}

namespace {

// Names here are the C++ member names, m_ prefix included, so they can differ from the script
// names: m_TitleIDType here is TitleType there. The enum kind, the text types and the vectors go
// through Member, while bools, numbers and strings are passed directly.
void RegisterBubbleInfoComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<BubbleInfo>("BubbleInfo")
        .Field(Member("EBubbleType", &BubbleInfo::EBubbleType))
        .Field("RotateSameCamera", &BubbleInfo::RotateSameCamera)
        .Field("IsAutoSize", &BubbleInfo::IsAutoSize)
        .Field("IsCustomSize", &BubbleInfo::IsCustomSize)
        .Field("CustomScale", &BubbleInfo::CustomScale)
        .Field(engine::fields::Member("UIOffset", &BubbleInfo::UIOffset))
        .Field(engine::fields::Member("UIRotation", &BubbleInfo::UIRotation))
        .Field(engine::fields::Member("UIScale", &BubbleInfo::UIScale))
        .Field(Member("m_TitleIDType", &BubbleInfo::m_TitleIDType))
        .Field("m_TitleID", &BubbleInfo::m_TitleID)
        .Field("m_Title", &BubbleInfo::m_Title)
        .Field(Member("m_MessageIDType", &BubbleInfo::m_MessageIDType))
        .Field("m_MessageID", &BubbleInfo::m_MessageID)
        .Field("m_Message", &BubbleInfo::m_Message)
        .Field("m_NeedOverlayShader", &BubbleInfo::m_NeedOverlayShader)
        .Field("CheckCameraCanViewLength", &BubbleInfo::CheckCameraCanViewLength)
        .Field("CheckCameraCanViewBound", &BubbleInfo::CheckCameraCanViewBound)
        .Field("isShowDebugLine", &BubbleInfo::isShowDebugLine);
}

// Built during static initialisation. Nothing else refers to the two file-local functions, so
// without this object the class would reach neither scripts nor the registry.
const shell::ClassOffer kBubbleInfoOffer{"scenes", "BubbleInfo", BubbleInfoWrap,
                                         RegisterBubbleInfoComponents};

}  // namespace
