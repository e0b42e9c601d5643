/*
 * Exposes the TestBattle component twice, to Lua through TestBattleWrap and to the component
 * registry through RegisterTestBattleComponents. Both expand the list TEST_BATTLE_PLAIN_FIELDS, so
 * a plain field added there reaches both, while Canvas, HPPanel and HPS are written out by hand in
 * each. These three are held through handles, so the script side reads and writes them through
 * small functions that turn a handle into a pointer and back.
 */
#include "demo/scenes/TestBattle.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/HPBarFollow.h"

using namespace engine::lua;

namespace test_battle_wrap {
// The unary plus turns the captureless lambda into a plain function pointer, which can be a
// template argument of Getter and Setter below.
constexpr auto kCanvas = +[](TestBattle* t) { return t->Canvas.Get(); };
constexpr auto kSetCanvas = +[](TestBattle* t, engine::SceneObject* o) { t->Canvas.Reset(o); };
constexpr auto kPanel = +[](TestBattle* t) { return t->HPPanel.Get(); };
constexpr auto kSetPanel = +[](TestBattle* t, engine::SceneObject* o) { t->HPPanel.Reset(o); };
// Builds a new list on every read, so changing that list leaves HPS as it was until it is assigned
// back. Null entries are kept, so positions match those in HPS.
constexpr auto kBars = +[](TestBattle* t) {
    std::vector<HPBarFollow*> out;
    for (const auto& h : t->HPS)
        out.push_back(h.Get());
    return out;
};
constexpr auto kSetBars = +[](TestBattle* t, std::vector<HPBarFollow*> in) {
    t->HPS.clear();
    for (HPBarFollow* h : in)
        t->HPS.emplace_back(h);
};
}  // namespace test_battle_wrap

// Expands to a use of r, so it works only where a Registrar of that name is in scope.
#define TEST_BATTLE_FIELD(name) r.Variable(#name, Getter<&TestBattle::name>, Setter<&TestBattle::name>);

static void TestBattleWrap(Registrar& r) {
    using namespace test_battle_wrap;
    r.BeginClass<TestBattle, engine::Component>("TestBattle");
    TEST_BATTLE_PLAIN_FIELDS(TEST_BATTLE_FIELD)
    r.Variable("Canvas", Getter<kCanvas>, Setter<kSetCanvas>);
    r.Variable("HPS", Getter<kBars>, Setter<kSetBars>);
    r.Variable("HPPanel", Getter<kPanel>, Setter<kSetPanel>);
    r.EndClass();
}

namespace {

void RegisterTestBattleComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    using engine::fields::RefList;
    auto battle = registry.Register<TestBattle>("TestBattle");
    // The set-up's plain fields, as the scene's editor sets them.
#define TEST_BATTLE_TEMPLATE_FIELD(name) battle.Field(Member(#name, &TestBattle::name));
    TEST_BATTLE_PLAIN_FIELDS(TEST_BATTLE_TEMPLATE_FIELD)
#undef TEST_BATTLE_TEMPLATE_FIELD
    battle.Ref("Canvas", &TestBattle::Canvas)
        .Ref("HPPanel", &TestBattle::HPPanel)
        .Field(RefList("HPS", &TestBattle::HPS));
}

const shell::ClassOffer kTestBattleOffer{"demo", "TestBattle", TestBattleWrap, RegisterTestBattleComponents};

}  // namespace
