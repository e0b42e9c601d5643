#include "config/ConfigWraps.h"

#include "config/cipher/DESHelper.h"
#include "config/json/Client.h"
#include "config/json/DebugConfig.h"
#include "config/json/JsonConfigBase.h"
#include "config/json/ResClientConfig.h"
#include "config/json/ServerListConfig.h"
#include "config/json/WebConfig.h"
#include "config/localisation/LanguageMgr.h"
#include "config/localisation/LanguageService.h"
#include "engine/lua/ScriptTypes.h"

void AddConfigWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("LanguageMgr", LanguageMgrWrap);
    types.Add("TextType", TextTypeWrap);
    types.Add("LanguageService", LanguageServiceWrap);
    types.Add("Client", ClientWrap);
    types.Add("DESHelper", DESHelperWrap);
    types.Add("DebugConfig", DebugConfigWrap);
    types.Add("ServerListConfig", ServerListConfigWrap);
    types.Add("ResClientConfig", ResClientConfigWrap);
    types.Add("WebConfig", WebConfigWrap);
    types.Add("JsonConfigBase", JsonConfigBaseWrap);
    types.Add("LanguageMgr.Config", LanguageMgrConfigWrap);
    types.Add("ServerListConfig.ServerList.Game", ServerListConfigGameWrap);
    types.Add("System.Collections.Generic.List_ServerListConfig_ServerList_Game",
              ServerListConfigGameListWrap);
}
