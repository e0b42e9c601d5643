/*
 * Checks the base library types that scripts use against their native behaviour: lists,
 * date-times, delegate constructors, and the conversion of flags and value types. The fixture
 * starts a Lua state with an empty Main, so nothing but the bindings is in play. Most checks
 * evaluate a Lua body and compare the text of its result; the delegate and value tests also use
 * the Lua stack to carry objects between the two sides. Globals set through DoString last for the
 * rest of a test, while locals end with their body.
 */
#include "config/json/ServerListConfig.h"
#include "engine/base/WallClock.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "support/ScriptFixture.h"

// The file's test types and helpers, apart from its unit's other files.
namespace system_script_api_test {

// The base library's module as scripts see it in a bound state: the lists, the date-time type and
// the delegate constructors, and the conversions of flags and value types.
class SystemScriptApiTest : public ScriptFixture {
  protected:
    // The base set-up comes first because it provides the manager and the script folder used here.
    // Main.lua must be written before InitStart, which runs it; the empty Main gives the start
    // something to call.
    void SetUp() override {
        ScriptFixture::SetUp();
        WriteMain("function Main() end");
        manager->InitStart();
    }
    // The date-time test replaces the process-wide wall clock, so the real one is restored for
    // whatever runs next.
    void TearDown() override {
        ScriptFixture::TearDown();
        engine::ResetWallClockForTesting();
    }
    // Wraps the body in a function that is called on the spot, because Eval takes an expression:
    // "return 1" becomes "(function() return 1 end)()". This lets a body hold statements and
    // locals. The closing text follows on the same line, so a body must not end in a Lua line
    // comment.
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }
    lua_State* L() { return manager->State()->L(); }
};

struct Case {
    const char* body;
    const char* expected;
};

TEST_F(SystemScriptApiTest, ListsIndexFromZeroAndHaveNoHoles) {
    // A global alias, since each body below is a function of its own and would not see another's
    // locals.
    manager->DoString("List = System.Collections.Generic");
    // Traced examples: inserting at 3 into a list of three appends, and a missing entry has the
    // index -1, hence abcd2-1true. Remove takes out just the first match: a, b, a becomes b, a,
    // then RemoveAt(0) leaves a, hence 1afalse. A nil entry counts towards Count, so two zones
    // with one of them empty give 2, one non-nil entry and nil. In the type error the list itself
    // is argument 1, so the value is argument 2.
    const Case cases[] = {
        {"local l = List.List_string.New() l:Add('a') l:Add('b') return l.Count .. l[0] .. l[1]", "2ab"},
        {"local l = List.List_int.New() l:Add(7.9) l[0] = 3 return l:get_Item(0) .. l.Count", "31"},
        {"local l = List.List_int.New() l:Add(1) l:set_Item(0, 5) return l.this[0]", "5"},
        {"local l = List.List_string.New() l:Add('a') l:Add('c') l:Insert(1, 'b') l:Insert(3, 'd')\n"
         "return l[0] .. l[1] .. l[2] .. l[3] .. l:IndexOf('c') .. l:IndexOf('x') .. "
         "tostring(l:Contains('d'))",
         "abcd2-1true"},
        {"local l = List.List_string.New() l:Add('a') l:Add('b') l:Add('a')\n"
         "l:Remove('a') l:RemoveAt(0) return l.Count .. l[0] .. tostring(l:Remove('x'))",
         "1afalse"},
        {"local l = List.List_int.New() l:Add(1) l:Clear() return l.Count", "0"},
        {"return tostring(List.List_int.New())", "System.Collections.Generic.List_int"},
        // Out of range, from either end, is an error.
        {"local l = List.List_int.New() l:Add(1) return select(2, pcall(function() return l[1] end))",
         "index 1 is out of range of a list of 1"},
        {"local l = List.List_int.New() return select(2, pcall(function() l[-1] = 2 end))",
         "index -1 is out of range of a list of 0"},
        {"return select(2, pcall(List.List_int.New().Add, List.List_int.New(), 'x'))",
         "bad argument #2 (number expected, got string)"},
        // An empty entry of a list of zones is nil, and the entries after it are still counted.
        {"local l = List.List_ServerListConfig_ServerList_Game.New()\n"
         "l:Add(nil) l:Add(ServerListConfig.ServerList.Game.New())\n"
         "local n = 0 for i = 0, l.Count - 1 do if l[i] then n = n + 1 end end\n"
         "return l.Count .. n .. tostring(l[0])",
         "21nil"},
        // A list object passed where a native list is copied.
        {"local l = List.List_string.New() l:Add('Chinese')\n"
         "LanguageMgr.Instance:SetSupport(l) return LanguageMgr.Instance.SupportList[1].Display",
         "中文"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

TEST_F(SystemScriptApiTest, DateTimeIsAValueWithArithmetic) {
    // 1700000000000 milliseconds after the epoch is 2023-11-14 22:13:20 UTC. The offset of 60
    // minutes makes the local time 23:13:20, so UtcNow and Now can be told apart in the cases.
    engine::SetWallClockForTesting([] { return int64_t{1700000000000}; }, 60);
    // Arithmetic is in seconds, with the number on either side of the plus. 2024 is a leap year,
    // so from 28 February to 1 March is two days, 172800 seconds, and dividing by 3600 gives 48.
    // One second before 1 March is still 29 February. 3650 is day 365 of 2023 followed by 0 for
    // Sunday, 7 January 2024. 2100 is no leap year, being divisible by 100 but not by 400. An
    // impossible date such as 30 February raises an error.
    const Case cases[] = {
        {"local d = System.DateTime.New(2024, 2, 29, 13, 5, 9)\n"
         "return d.Year .. '-' .. d.Month .. '-' .. d.Day .. ' ' .. d.Hour .. ':' .. d.Minute .. ':' .. "
         "d.Second",
         "2024-2-29 13:5:9"},
        {"return tostring(System.DateTime.New(2024, 1, 2))", "2024/01/02 00:00:00"},
        {"return System.DateTime.New(2024, 1, 2, 3, 4, 5, 6):ToString('yyyy-MM-dd HH:mm:ss.fff')",
         "2024-01-02 03:04:05.006"},
        {"local d = System.DateTime.New(2024, 1, 1) return tostring(d + 86400 * 31)", "2024/02/01 00:00:00"},
        {"local d = System.DateTime.New(2024, 1, 1) return tostring(90 + d)", "2024/01/01 00:01:30"},
        {"local d = System.DateTime.New(2024, 3, 1) return (d - System.DateTime.New(2024, 2, 28)) / 3600",
         "48"},
        {"return tostring(System.DateTime.New(2024, 3, 1) - 1)", "2024/02/29 23:59:59"},
        {"return System.DateTime.New(2024, 3, 1) == System.DateTime.New(2024, 3, 1)", "true"},
        {"return System.DateTime.New(2024, 3, 1) == System.DateTime.New(2024, 3, 2)", "false"},
        {"return System.DateTime.New(2023, 12, 31).DayOfYear .. System.DateTime.New(2024, 1, 7).DayOfWeek",
         "3650"},
        {"return tostring(System.DateTime.UtcNow)", "2023/11/14 22:13:20"},
        {"return tostring(System.DateTime.Now)", "2023/11/14 23:13:20"},
        {"return tostring(System.DateTime.New(2024, 5, 6, 7, 8, 9).Date)", "2024/05/06 00:00:00"},
        {"return System.DateTime.IsLeapYear(2100)", "false"},
        // Each read is a copy: changing one value leaves the other.
        {"local a = System.DateTime.New(2024, 1, 1) local b = a:AddDays(1) return a.Day .. b.Day", "12"},
        {"return select(2, pcall(System.DateTime.New, 2024, 2, 30))",
         "A date-time component is out of range"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

TEST_F(SystemScriptApiTest, DelegateConstructorsOfTheExistingTypes) {
    // The constructors have flat names, made of the delegate's kind and its argument types joined
    // by underscores, and sit directly in System.
    for (const char* name :
         {"Action_ZarvoEngine_Vector3_object_object", "Action_object_object_ZarvoEngine_SceneObject",
          "Predicate_ServerListConfig_ServerList_Game", "Action_ServerListConfig_ServerList_Game",
          "Comparison_ServerListConfig_ServerList_Game", "Action_ZarvoEngine_Sprite"})
        EXPECT_EQ(Run(std::string("return type(System.") + name + ")"), "function") << name;

    using Game = std::shared_ptr<ServerListConfig::Game>;
    // The delegates are kept as globals, so that they stay alive in the state and can be fetched
    // by name below.
    manager->DoString(
        "byState = System.Comparison_ServerListConfig_ServerList_Game(function(a, b) return a.state - "
        "b.state end)\n"
        "closed = System.Predicate_ServerListConfig_ServerList_Game(function(g) return g.state == 4 end)\n"
        "moved = System.Action_ZarvoEngine_Vector3_object_object(function(v, a, b) last = v.x .. a .. b "
        "end)");
    auto a = std::make_shared<ServerListConfig::Game>();
    auto b = std::make_shared<ServerListConfig::Game>();
    a->state = 4;
    b->state = 1;
    lua_getglobal(L(), "byState");
    // Index -1 is the value just pushed. Both globals stay on the stack until the pop of two, and
    // the native delegates are called after it, so they do not depend on those stack slots.
    auto compare = engine::lua::ToDelegate<int(Game, Game)>(L(), -1);
    lua_getglobal(L(), "closed");
    auto isClosed = engine::lua::ToDelegate<bool(Game)>(L(), -1);
    lua_pop(L(), 2);
    // The states are 4 and 1, so the script's subtraction returns 3, and only the first zone
    // counts as closed.
    EXPECT_EQ(compare(a, b), 3);
    EXPECT_TRUE(isClosed(a));
    EXPECT_FALSE(isClosed(b));
    // The zone a callback receives is the native one.
    manager->DoString("seen = System.Action_ServerListConfig_ServerList_Game(function(g) g.state = 9 end)");
    lua_getglobal(L(), "seen");
    engine::lua::ToDelegate<void(Game)>(L(), -1)(b);
    lua_pop(L(), 1);
    // The script's write changed the state from 1 to 9 in the object held here, so the zone was
    // not copied on its way into Lua.
    EXPECT_EQ(b->state, 9);
}

// Flags are checked strictly: Lua's own rule that a string counts as true and nil as false does
// not apply to a boolean argument. The object is argument 1, so the flag is reported as argument
// 2.
TEST_F(SystemScriptApiTest, FlagsAreBooleansAndValuesCompareAsNatively) {
    manager->DoString("go = ZarvoEngine.SceneObject.New('probe')");
    EXPECT_EQ(Run("return select(2, pcall(go.SetActive, go, 'x'))"),
              "bad argument #2 (boolean expected, got string)");
    EXPECT_EQ(Run("return select(2, pcall(go.SetActive, go, nil))"),
              "bad argument #2 (boolean expected, got nil)");
    EXPECT_EQ(Run("go:SetActive(false) return go.activeSelf"), "false");

    // q and -q are one rotation, on both sides.
    const engine::Quaternion q = engine::Quaternion::Euler(10, 20, 30);
    const engine::Quaternion minus(-q.x, -q.y, -q.z, -q.w);
    // Confirms the native side first, so a failure further down points to the script side.
    ASSERT_TRUE(q == minus);
    // Push leaves the value on the stack and lua_setglobal takes it off again, so the stack stays
    // level.
    engine::lua::Push(L(), q);
    lua_setglobal(L(), "q");
    EXPECT_EQ(Run("return q == Quaternion.New(-q.x, -q.y, -q.z, -q.w)"), "true");
    // Vectors: the native squared-distance tolerance, on both sides of it (1e-5 squared lies just
    // at the 32-bit limit, below 1e-10).
    for (float d : {9.0e-6f, 1.0e-5f}) {
        const engine::Vector3 a(0, 0, 0);
        const engine::Vector3 b(d, 0, 0);
        engine::lua::Push(L(), a);
        lua_setglobal(L(), "a");
        engine::lua::Push(L(), b);
        lua_setglobal(L(), "b");
        // The expected answer is computed with the native operator, so the test asks that both
        // sides agree, whichever way the borderline distance falls. For 9e-6 the square is
        // 8.1e-11, clearly below 1e-10.
        EXPECT_EQ(Run("return a == b"), (a == b) ? "true" : "false") << d;
    }
}

}  // namespace system_script_api_test
