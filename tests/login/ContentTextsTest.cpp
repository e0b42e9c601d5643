// The demo content carries every text the native boxes and panels of the login path show, so a
// player never sees a missing-text marker in its place.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/localisation/LanguageService.h"
#include "config/tables/ConfigSource.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "support/ShellState.h"

namespace {

// The content's string tables ("string/StringConfig_Hint" is "StringConfig_Hint.json.bytes" of the
// string bundle's folder).
class ContentStrings : public IConfigSource {
  public:
    std::optional<std::string> LoadConfigBytes(const std::string& path) override {
        const std::string table = path.substr(path.rfind('/') + 1);
        return engine::files::ReadBytes(std::string(CLIENT_SOURCE_DIR) + "/content/lua_config_string.vbdl/" +
                                        table + ".json.bytes");
    }
};

}  // namespace

TEST(ContentTexts, EveryHintAndInterfaceTextOfTheLoginPathIsThere) {
    testing_support::ResetShellState();
    SetConfigSource(std::make_shared<ContentStrings>());
    engine::LogCapture logs;
    // The boxes of the login manager, the logout reasons, the account switch and exit, the message
    // handlers, the queue, the server check; the login panel's own texts.
    for (int32_t id : {1, 9, 10, 11, 12, 13, 15, 32, 38, 39, 40, 42, 43, 45, 53}) {
        auto text = LanguageService::Instance()->GetFromFile(TextType::Hint, id);
        EXPECT_TRUE(text && !text->empty() && *text != LanguageService::ErrorText) << "hint " << id;
    }
    for (int32_t id : {1021, 1024}) {
        auto text = LanguageService::Instance()->GetFromFile(TextType::Interface, id);
        EXPECT_TRUE(text && !text->empty() && *text != LanguageService::ErrorText) << "interface text " << id;
    }
    EXPECT_FALSE(logs.Contains("Localization ID Not Found"));
    testing_support::ResetShellState();
}
