#include "login/LoginWraps.h"

#include "engine/lua/ScriptTypes.h"

namespace engine::lua {
class Registrar;
}

void LoginManagerWrap(engine::lua::Registrar& r);
void LoginRecordWrap(engine::lua::Registrar& r);
void LoginRecordDataWrap(engine::lua::Registrar& r);
void LoginRecordDataListWrap(engine::lua::Registrar& r);
void UI_Waiting_Panel_ManagerWrap(engine::lua::Registrar& r);
void UI_FadeInOut_ManagerWrap(engine::lua::Registrar& r);
void UI_Login_Panel_UpdateWrap(engine::lua::Registrar& r);

void AddLoginWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("UI_FadeInOut_Manager", UI_FadeInOut_ManagerWrap);
    types.Add("UI_Waiting_Panel_Manager", UI_Waiting_Panel_ManagerWrap);
    types.Add("LoginManager", LoginManagerWrap);
    types.Add("UI_Login_Panel_Update", UI_Login_Panel_UpdateWrap);
    types.Add("LoginRecord", LoginRecordWrap);
    types.Add("LoginRecord.Data", LoginRecordDataWrap);
    types.Add("System.Collections.Generic.List_LoginRecord_Data", LoginRecordDataListWrap);
}
