/*
 * Makes the login panel usable from two sides: the Lua scripts, through a class wrap of methods
 * and variables, and the component registry, through a table of named fields and object
 * references. Neither function is called here; the constant offer at the end carries both under
 * the login group, the name AddLoginWraps asks for. The strings are the names by which scripts and
 * layouts find the members, so renaming one means changing its users too.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "login/UI_Login_Panel_Update.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

// What stands between BeginClass and EndClass belongs to this one class. LoginWithSdkToken is
// public in C++ but not offered here; scripts reach it through LoginWithNewMode or
// LoginWithOldMode.
static void UI_Login_Panel_UpdateWrap(Registrar& r) {
    using Panel = UI_Login_Panel_Update;
    r.BeginClass<Panel, engine::Component>("UI_Login_Panel_Update");
    r.Function("CheckLoginNoticeExist", Function<&Panel::CheckLoginNoticeExist>);
    r.Function("ShowLoginNoticeUI", Function<&Panel::ShowLoginNoticeUI>);
    // SetServerList and the switch, item and back handlers have empty native bodies; registering
    // them means a script call by these names still finds a method.
    r.Function("SetServerList", Function<&Panel::SetServerList>);
    r.Function("OnSwitchServerButtonClick", Function<&Panel::OnSwitchServerButtonClick>);
    r.Function("OnServerItemButtonClick", Function<&Panel::OnServerItemButtonClick>);
    r.Function("OnServerLoginButtonClick", Function<&Panel::OnServerLoginButtonClick>);
    r.Function("OnResetCache", Function<&Panel::OnResetCache>);
    r.Function("OnBackButtonClick", Function<&Panel::OnBackButtonClick>);
    r.Function("LoginWithNewMode", Function<&Panel::LoginWithNewMode>);
    r.Function("LoginWithOldMode", Function<&Panel::LoginWithOldMode>);
    r.Function("OnLoginButtonClick", Function<&Panel::OnLoginButtonClick>);
    r.Function("OnEnterGameButtonClick", Function<&Panel::OnEnterGameButtonClick>);
    r.Function("CloseUI", Function<&Panel::CloseUI>);
    r.Function("OnClickLoginRetry", Function<&Panel::OnClickLoginRetry>);
    // Scripts can read and write these three members. A write changes only the member, so setting
    // Login_State raises no UpdateLoginUI event, while InitServerID decides which server
    // OnEnterGameButtonClick checks.
    r.Variable("m_ServerOptionMax", Getter<&Panel::m_ServerOptionMax>, Setter<&Panel::m_ServerOptionMax>);
    r.Variable("Login_State", Getter<&Panel::Login_State>, Setter<&Panel::Login_State>);
    r.Variable("InitServerID", Getter<&Panel::InitServerID>, Setter<&Panel::InitServerID>);
    r.EndClass();
}

namespace {

void RegisterUI_Login_Panel_UpdateComponents(engine::ComponentRegistry& registry) {
    using Login = UI_Login_Panel_Update;
    // Field binds plain values and Ref binds handles to scene objects or components. Login_State,
    // the one enum, goes through fields::Member. Running state such as timers, sdkTimeout and
    // sdkReloginCount is left out, so a new panel starts with the defaults for those.
    registry.Register<Login>("UI_Login_Panel_Update")
        .Field(engine::fields::Member("Login_State", &Login::Login_State))
        .Field("InitServerID", &Login::InitServerID)
        .Field("m_ServerOptionMax", &Login::m_ServerOptionMax)
        .Field("Obj_LogoName", &Login::Obj_LogoName)
        .Ref("InputField_Account", &Login::InputField_Account)
        .Ref("InputField_Password", &Login::InputField_Password)
        .Ref("Button_Sdk_Login", &Login::Button_Sdk_Login)
        .Ref("Text_VersionNumber", &Login::Text_VersionNumber)
        .Ref("Obj_LogoImg", &Login::Obj_LogoImg)
        .Ref("Obj_LogoRoot", &Login::Obj_LogoRoot)
        .Ref("Node_SwitchServer", &Login::Node_SwitchServer)
        .Ref("Node_SelectServer", &Login::Node_SelectServer)
        .Ref("Node_Login", &Login::Node_Login)
        .Ref("Button_SelectServer", &Login::Button_SelectServer)
        .Ref("Text_SelectServerName", &Login::Text_SelectServerName)
        .Ref("Image_SelectServerState", &Login::Image_SelectServerState)
        .Ref("Toggle_ServerOption", &Login::Toggle_ServerOption)
        .Ref("ToggleGroup_ServerOptionParent", &Login::ToggleGroup_ServerOptionParent)
        .Ref("Content_OptionScrollView", &Login::Content_OptionScrollView)
        .Ref("ScrollView_Option", &Login::ScrollView_Option)
        .Ref("Toggle_MyServerOption", &Login::Toggle_MyServerOption)
        .Ref("Grid_ServerContainer", &Login::Grid_ServerContainer)
        .Ref("Grid_RoleServerContainer", &Login::Grid_RoleServerContainer)
        .Ref("Button_FixServerItem", &Login::Button_FixServerItem)
        .Ref("Text_FixServerItemName", &Login::Text_FixServerItemName)
        .Ref("Image_FixServerItemState", &Login::Image_FixServerItemState)
        .Ref("Image_ServerItemHighlight", &Login::Image_ServerItemHighlight)
        .Ref("Button_ServerItem", &Login::Button_ServerItem)
        .Ref("Text_TitleRecommedServerName", &Login::Text_TitleRecommedServerName)
        .Ref("Text_TitleRoleServerName", &Login::Text_TitleRoleServerName)
        .Ref("Button_OpenNotice", &Login::Button_OpenNotice)
        .Ref("Node_Sdk_Login_UI", &Login::Node_Sdk_Login_UI)
        .Ref("Node_OpenNotice", &Login::Node_OpenNotice)
        .Ref("Node_ResetCache", &Login::Node_ResetCache);
}

// The group name must match the one AddLoginWraps passes, or the script wrap would not be picked
// up there.
const shell::ClassOffer kUI_Login_Panel_UpdateOffer{
    "login", "UI_Login_Panel_Update", UI_Login_Panel_UpdateWrap, RegisterUI_Login_Panel_UpdateComponents};

}  // namespace
