#include "demo/DemoWraps.h"
#include "demo/scenes/TestBattle.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "ui/helpers/HPBarFollow.h"

using namespace engine::lua;

namespace {
constexpr auto kCanvas = +[](TestBattle* t) { return t->Canvas.Get(); };
constexpr auto kSetCanvas = +[](TestBattle* t, engine::SceneObject* o) { t->Canvas.Reset(o); };
constexpr auto kPanel = +[](TestBattle* t) { return t->HPPanel.Get(); };
constexpr auto kSetPanel = +[](TestBattle* t, engine::SceneObject* o) { t->HPPanel.Reset(o); };
constexpr auto kBars = +[](TestBattle* t) {
    std::vector<HPBarFollow*> out;
    for (const auto& h : t->HPS) out.push_back(h.Get());
    return out;
};
constexpr auto kSetBars = +[](TestBattle* t, std::vector<HPBarFollow*> in) {
    t->HPS.clear();
    for (HPBarFollow* h : in) t->HPS.emplace_back(h);
};
}  // namespace

#define TEST_BATTLE_FIELD(name) r.Variable(#name, Getter<&TestBattle::name>, Setter<&TestBattle::name>)

void TestBattleWrap(Registrar& r) {
    r.BeginClass<TestBattle, engine::Component>("TestBattle");
    TEST_BATTLE_FIELD(ShowGroup1);
    TEST_BATTLE_FIELD(ShowGroup2);
    TEST_BATTLE_FIELD(SelfTrainerID);
    TEST_BATTLE_FIELD(SelfCritterId1);
    TEST_BATTLE_FIELD(SelfCritterLv1);
    TEST_BATTLE_FIELD(SelfCritterId2);
    TEST_BATTLE_FIELD(SelfCritterLv2);
    TEST_BATTLE_FIELD(SelfCritterId3);
    TEST_BATTLE_FIELD(SelfCritterLv3);
    TEST_BATTLE_FIELD(SelfCritterId4);
    TEST_BATTLE_FIELD(SelfCritterLv4);
    TEST_BATTLE_FIELD(SelfCritterId5);
    TEST_BATTLE_FIELD(SelfCritterLv5);
    TEST_BATTLE_FIELD(SelfCritterId6);
    TEST_BATTLE_FIELD(SelfCritterLv6);
    TEST_BATTLE_FIELD(EnemyTrainerID);
    TEST_BATTLE_FIELD(EnemyCritterId1);
    TEST_BATTLE_FIELD(EnemyCritterLv1);
    TEST_BATTLE_FIELD(EnemyCritterId2);
    TEST_BATTLE_FIELD(EnemyCritterLv2);
    TEST_BATTLE_FIELD(EnemyCritterId3);
    TEST_BATTLE_FIELD(EnemyCritterLv3);
    TEST_BATTLE_FIELD(EnemyCritterId4);
    TEST_BATTLE_FIELD(EnemyCritterLv4);
    TEST_BATTLE_FIELD(EnemyCritterId5);
    TEST_BATTLE_FIELD(EnemyCritterLv5);
    TEST_BATTLE_FIELD(EnemyCritterId6);
    TEST_BATTLE_FIELD(EnemyCritterLv6);
    TEST_BATTLE_FIELD(NormalSkill);
    TEST_BATTLE_FIELD(BlowSkill);
    TEST_BATTLE_FIELD(MoreHP);
    TEST_BATTLE_FIELD(ShowUI);
    TEST_BATTLE_FIELD(ShowHP);
    r.Variable("Canvas", Getter<kCanvas>, Setter<kSetCanvas>);
    r.Variable("HPS", Getter<kBars>, Setter<kSetBars>);
    r.Variable("HPPanel", Getter<kPanel>, Setter<kSetPanel>);
    r.EndClass();
}
