#include <gtest/gtest.h>

#include <string>

#include "config/localisation/LanguageService.h"
#include "support/TempFolder.h"

namespace {

LanguageService::Texts ContentTable(const std::string& name) {
    LanguageService::Texts texts;
    const std::string file = std::string(CLIENT_SOURCE_DIR) + "/content/lua_config_string.vbdl/" + name + ".json.bytes";
    EXPECT_FALSE(LanguageService::ReadTable(TempFolder::Read(file), texts).has_value()) << file;
    return texts;
}

}  // namespace

// The demo content's string tables hold every text the login flow's boxes and the login panel
// show, so that what reaches the player is a sentence and not "ERROR_TEXT".
TEST(ContentTexts, TheLoginBoxesAndTheLoginPanelFindTheirTexts) {
    const LanguageService::Texts hints = ContentTable("StringConfig_Hint");
    // The login manager's boxes (failed logins, logout, account switch, exit) and the login panel's.
    for (int id : {1, 9, 10, 11, 12, 13, 15, 32, 38, 40, 45, 53}) {
        auto it = hints.find(id);
        EXPECT_TRUE(it != hints.end() && it->second && !it->second->empty()) << "hint text " << id;
    }
    const LanguageService::Texts interface = ContentTable("StringConfig_Interface");
    for (int id : {1021, 1024}) {
        auto it = interface.find(id);
        EXPECT_TRUE(it != interface.end() && it->second && !it->second->empty()) << "interface text " << id;
    }
}
