#include "engine/lua/LuaDelegate.h"
#include "engine/world/SceneObject.h"
#include "support/BootedScriptFixture.h"
#include "ui/preview/DollControl.h"

namespace {

using ModelDisplayScriptApiTest = BootedScriptFixture;

// The UI model display as scripts reach it: the shared instance through its class and through
// LuaHelper, the integer setting truncated, the argument counts checked.
TEST_F(ModelDisplayScriptApiTest, TheModelDisplayAnswersUnderItsNames) {
    struct Case {
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {"return tostring(ShowCharacterModel.GetInst() == ClientFramework.LuaHelper.GetShowCharacterModel())",
         "true"},
        {"local s = ShowCharacterModel.GetInst() s:HidePlayerModel() return "
         "tostring(ShowCharacterModel.New() == s)",
         "false"},
        {"local before = ShowUIModelBase.m_RT_side ShowUIModelBase.m_RT_side = 12.9\n"
         "return before .. ' ' .. ShowUIModelBase.m_RT_side",
         "100 12"},
        {"return select(2, pcall(ShowUIModelBase.CreateLight, 1, 0))",
         "no overload for method takes '2' arguments"},
        {"return select(2, pcall(ShowCharacterModel.New, 1))",
         "invalid arguments to ctor method: ShowCharacterModel.New"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

// A script's callback for a doll's arrival, made as the base library's delegate type, reaches
// the script with the doll.
TEST_F(ModelDisplayScriptApiTest, ADollCallbackDelegateCarriesTheDoll) {
    manager->DoString("arrived = System.Action_DollControl(function(d) seen = d.DollObj.name end)");
    lua_State* L = manager->State()->L();
    lua_getglobal(L, "arrived");
    auto arrived = engine::lua::ToDelegate<void(DollControl*)>(L, -1);
    lua_pop(L, 1);
    ASSERT_TRUE(arrived);
    DollControl* doll =
        DollControl::CreateDoll("", 100, "Waiting doll", nullptr, DollTypeEnum::None, false, false, false);
    arrived(doll);
    EXPECT_EQ(Eval("seen"), "Waiting doll");
    doll->Release();
}

}  // namespace
