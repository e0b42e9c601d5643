#pragma once
namespace engine::lua {
class Registrar;
class ScriptTypeTable;
}  // namespace engine::lua

// The script registrations of the configuration, localisation and cipher classes.
void AddConfigWraps(engine::lua::ScriptTypeTable& types);

// Each class's registration routine, defined in the file named beside it.
void DESHelperWrap(engine::lua::Registrar& r);             // config/cipher/DESHelperWrap.cpp
void ClientWrap(engine::lua::Registrar& r);                // config/json/ClientWrap.cpp
void DebugConfigWrap(engine::lua::Registrar& r);           // config/json/DebugConfigWrap.cpp
void JsonConfigBaseWrap(engine::lua::Registrar& r);        // config/json/JsonConfigBaseWrap.cpp
void ResClientConfigWrap(engine::lua::Registrar& r);       // config/json/ResClientConfigWrap.cpp
void ServerListConfigWrap(engine::lua::Registrar& r);      // config/json/ServerListConfigWrap.cpp
void ServerListConfigGameWrap(engine::lua::Registrar& r);  // config/json/ServerListConfigGameWrap.cpp
// The list class of zones, System.Collections.Generic.List_ServerListConfig_ServerList_Game.
void ServerListConfigGameListWrap(engine::lua::Registrar& r);  // config/json/ServerListConfigWrap.cpp
void WebConfigWrap(engine::lua::Registrar& r);                 // config/json/WebConfigWrap.cpp
void LanguageMgrWrap(engine::lua::Registrar& r);               // config/localisation/LanguageMgrWrap.cpp
void LanguageMgrConfigWrap(engine::lua::Registrar& r);  // config/localisation/LanguageMgrConfigWrap.cpp
void TextTypeWrap(engine::lua::Registrar& r);           // config/localisation/TextTypeWrap.cpp
void LanguageServiceWrap(engine::lua::Registrar& r);    // config/localisation/LanguageServiceWrap.cpp
