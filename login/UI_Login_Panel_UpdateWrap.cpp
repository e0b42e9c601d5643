#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "login/UI_Login_Panel_Update.h"

using namespace engine::lua;

void UI_Login_Panel_UpdateWrap(Registrar& r) {
    using Panel = UI_Login_Panel_Update;
    r.BeginClass<Panel, engine::Component>("UI_Login_Panel_Update");
    r.Function("CheckLoginNoticeExist", Function<&Panel::CheckLoginNoticeExist>);
    r.Function("ShowLoginNoticeUI", Function<&Panel::ShowLoginNoticeUI>);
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
    r.Variable("m_ServerOptionMax", Getter<&Panel::m_ServerOptionMax>, Setter<&Panel::m_ServerOptionMax>);
    r.Variable("Login_State", Getter<&Panel::Login_State>, Setter<&Panel::Login_State>);
    r.Variable("InitServerID", Getter<&Panel::InitServerID>, Setter<&Panel::InitServerID>);
    r.EndClass();
}
