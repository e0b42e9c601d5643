#include "login/panels/ServerListToggles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/ClientBoot.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/base/Error.h"
#include "engine/ui/Toggle.h"
#include "script/ui/SoundEffects.h"
#include "support/ShellFixture.h"

namespace {

class RecordedAudio : public engine::Component, public ClientFramework::ISoundEffects {
  public:
    void PlaySE(int32_t id) override { played.push_back(id); }
    static inline std::vector<int32_t> played;
};

// The two toggles as the panel asset binds them: each toggle's value change calls its component's
// handler by name.
class ServerListTogglesTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        boot::RegisterComponentTypes();
        engine::SceneObject::Create("GameManager");
        GameFacade::Instance().RegisterManager("AudioMgr", ManagerFactoryOf<RecordedAudio>("RecordedAudio"));
        RecordedAudio::played.clear();
        UILoginServerOption::serverOptionId = 0;
        UIServerItem::serverItemId = 0;
    }
    // A toggle object of that name with the component of that type, bound to the handler.
    engine::Toggle& MakeToggle(const std::string& name, const std::string& type, const std::string& handler) {
        nlohmann::json doc = {
            {"format", 1},
            {"root",
             {{"name", "Toggle"},
              {"components",
               {{{"type", type}, {"id", 2}},
                {{"type", "Toggle"},
                 {"fields", {{"onValueChanged", {{{"target", {{"$ref", 2}}}, {"method", handler}}}}}}}}}}}};
        std::optional<engine::Template> t = engine::Template::FromJson("Toggle", doc);
        EXPECT_TRUE(t);
        engine::SceneObject* made = engine::Instantiate(*t);
        made->SetName(name);  // the panel names each toggle after its number
        return *made->Get<engine::Toggle>();
    }
    engine::Toggle& Option(const std::string& name) {
        return MakeToggle(name, "UILoginServerOption", "OnServerOptionToggleClick");
    }
    engine::Toggle& Server(const std::string& name) {
        return MakeToggle(name, "UIServerItem", "OnToggleServerItemClick");
    }
};

// Switching an option on plays the click sound and records its number; switching it off does
// nothing; a name that is no number keeps the number but still plays the sound.
TEST_F(ServerListTogglesTest, AnOptionSwitchedOnPlaysTheClickAndRecordsItsNumber) {
    engine::Toggle& twelve = Option("12");
    twelve.SetIsOn(true);
    EXPECT_EQ(UILoginServerOption::serverOptionId, 12);
    EXPECT_EQ(RecordedAudio::played, std::vector<int32_t>{201});
    twelve.SetIsOn(false);
    EXPECT_EQ(UILoginServerOption::serverOptionId, 12);
    EXPECT_EQ(RecordedAudio::played.size(), 1u);

    Option("x").SetIsOn(true);
    EXPECT_EQ(UILoginServerOption::serverOptionId, 12);
    EXPECT_EQ(RecordedAudio::played, (std::vector<int32_t>{201, 201}));
}

// Names as numbers: a sign and surrounding white space are taken; anything else, or a number
// beyond 32 bits, leaves the recorded option alone.
TEST_F(ServerListTogglesTest, OptionNamesAreReadAsDecimalNumbers) {
    const struct {
        const char* name;
        int32_t expected;
    } cases[] = {{"-3", -3},        {" 7 ", 7}, {"+15", 15}, {"2147483647", 2147483647},
                 {"2147483648", 5}, {"1e2", 5}, {"0x10", 5}, {"", 5},
                 {"3 4", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("name \"") + c.name + "\"");
        UILoginServerOption::serverOptionId = 5;
        Option(c.name).SetIsOn(true);
        EXPECT_EQ(UILoginServerOption::serverOptionId, c.expected);
    }
}

// A server toggle records its number on every change, on or off, silently; a name that is no
// number is an error and keeps the recorded server.
TEST_F(ServerListTogglesTest, AServerToggleRecordsItsNumberOnEveryChange) {
    engine::Toggle& server = Server("305");
    server.SetIsOn(true);
    EXPECT_EQ(UIServerItem::serverItemId, 305);
    UIServerItem::serverItemId = 0;
    server.SetIsOn(false);
    EXPECT_EQ(UIServerItem::serverItemId, 305);
    EXPECT_TRUE(RecordedAudio::played.empty());

    engine::Toggle& broken = Server("S1");
    EXPECT_THROW(broken.SetIsOn(true), engine::Error);
    EXPECT_EQ(UIServerItem::serverItemId, 305);
}

}  // namespace
