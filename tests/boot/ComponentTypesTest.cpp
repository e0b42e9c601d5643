/*
 * Registers the component types, then checks that their names lead to the expected C++ classes
 * from two directions. One test adds and finds components by name in Lua and then looks at the
 * same object natively through the runtime. The other parses a JSON template, instantiates it and
 * checks the components and a field value on the result.
 */
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/bridge/LuaLooper.h"
#include "engine/world/Runtime.h"
#include "shell/DebugLog.h"
#include "support/ScriptFixture.h"

namespace {

// The component types the composition layer registers, as scripts and templates name them.
class ComponentTypesTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // The names are registered before the Lua state is opened, so every script in these tests
        // runs with them in place.
        boot::RegisterComponentTypes();
        manager->OpenState();
    }
};

TEST_F(ComponentTypesTest, ScriptsAddAndFindComponentsByName) {
    manager->DoString(R"(
        local go = ZarvoEngine.SceneObject.New("Probe")
        local t = go:GetComponent("Transform")
        assert(t ~= nil and t:GetInstanceID() == go.transform:GetInstanceID(), "the transform by name")
        -- Every object has its one transform: by name it is found, never added.
        assert(go:AddComponent("Transform") == nil, "a second transform")
        assert(go:GetComponent("DebugLog") == nil and go:GetComponent("LuaManager") == nil)
        local d = go:AddComponent("DebugLog")
        assert(d ~= nil and go:GetComponent("DebugLog"):GetInstanceID() == d:GetInstanceID())
        assert(go:AddComponent("LuaManager") ~= nil and go:AddComponent("LuaLooper") ~= nil)
        probe = go
    )");
    // The chunk assigns the global probe on its last line, so a failed assert further up would
    // leave it nil.
    EXPECT_EQ(Eval("probe:GetComponent('Transform') ~= nil"), "true");
    engine::SceneObject* probe = engine::Runtime::Current().FindActive("Probe");
    ASSERT_NE(probe, nullptr);
    // Still one: the refused AddComponent left no second transform behind.
    EXPECT_EQ(probe->GetAll<engine::Transform>().size(), 1u);
    EXPECT_NE(probe->Get<DebugLog>(), nullptr);
    EXPECT_NE(probe->Get<LuaManager>(), nullptr);
}

TEST_F(ComponentTypesTest, TemplatesNameRealComponents) {
    auto doc = nlohmann::json::parse(R"({"format": 1, "root": {"name": "Panel", "components": [
        {"type": "DebugLog", "fields": {"isShowMessageOnScreen": true}}, {"type": "LuaLooper"}]}})");
    auto t = engine::Template::FromJson("panel", doc);
    ASSERT_TRUE(t);
    engine::SceneObject* made = engine::Instantiate(*t);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->Get<DebugLog>(), nullptr);
    EXPECT_TRUE(made->Get<DebugLog>()->isShowMessageOnScreen);
    EXPECT_NE(made->Get<engine::lua::LuaLooper>(), nullptr);
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Error, "DebugLog"));
}

}  // namespace
