/*
 * Checks the bridge between C++ types and Lua scripts from both sides. A fixture registers small
 * native classes, static functions and two delegate constructors on a fresh state and then starts
 * it; the tests push native values as globals, run script text and compare the printed result or
 * the error text. Globals carry values from one chunk to the next within a test. Objects are
 * examined for identity, class and lifetime, and script functions come back as native callables.
 * The last test builds its own bare state instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptReader.h"
#include "engine/world/SceneObject.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::lua;

namespace {

struct BaseThing : Component {
    int Answer() { return 42; }
};
struct ViewThing : BaseThing {
    LuaFunction after;
    int Count(int a) { return a + 1; }
};

struct Plain {
    Plain() = default;
    explicit Plain(int x) : v(x) {}
    // The default tells the two constructors apart: New() leaves 7, New(9) gives 9. The read-only
    // test also relies on it to show that a refused write changed nothing.
    int v = 7;
    std::function<void(int)> handler;
    int Add(int a, int b) { return a + b; }
    std::string PickInt(int) { return "int"; }
    std::string PickString(std::string) { return "string"; }
    std::string PickTwo(int, int) { return "two"; }
    void Fail() { throw Error("native failure inside"); }
    // The result tells whether a callable arrived: 0 for an empty function, which is what nil
    // turns into, and 1 after calling it with 3.
    int CallBack(std::function<void(int)> fn) {
        if (!fn) return 0;
        fn(3);
        return 1;
    }
};

// A polymorphic pair and a plain pair, for the views of one object.
struct Shape {
    // The virtual destructor makes the type polymorphic, so the real class can be found from a
    // Shape pointer at run time. Record has no virtual member and gives no such hint.
    virtual ~Shape() = default;
    int Sides() { return 0; }
};
struct Circle : Shape {
    int Radius() { return 5; }
};
struct Record {
    int id = 1;
};
struct TaggedRecord : Record {
    std::string Tag() { return "tagged"; }
};

// The unary plus turns a lambda without captures into a plain function pointer, which can be a
// constexpr value and so a template argument of Function and Overloads.
constexpr auto kNewPlain0 = +[]() { return std::make_shared<Plain>(); };
constexpr auto kNewPlain1 = +[](int x) { return std::make_shared<Plain>(x); };
constexpr auto kPickDefault = +[](Plain* p) { return p->PickInt(0) + "-default"; };
constexpr auto kIntTruncate = +[](int32_t v) { return v; };
constexpr auto kUintTruncate = +[](uint32_t v) { return static_cast<double>(v); };
constexpr auto kEcho = +[](std::string s) { return s; };
constexpr auto kLength = +[](std::string s) { return static_cast<int>(s.size()); };
constexpr auto kVector = +[](Vector3 v) { return Vector3(v.x * 2, v.y * 2, v.z * 2); };

class LuaBindingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        reader.AddSearchPath(std::string(CLIENT_SOURCE_DIR) + "/engine/lua/lib");
        state = std::make_unique<LuaState>();
        lua_State* L = state->L();
        Registrar r(L);
        // A null name opens the outermost scope, where names become globals such as ViewThing.
        // Begin and End calls nest like brackets, so NS closes before Conv opens, and the last
        // EndModule closes this scope.
        r.BeginModule(nullptr);
        // Registered before its base, as real trees do.
        r.BeginClass<ViewThing, BaseThing>("ViewThing");
        r.Function("Count", Function<&ViewThing::Count>);
        r.Variable("AfterTrigger", Getter<&ViewThing::after>, Setter<&ViewThing::after>);
        r.EndClass();
        r.BeginClass<BaseThing, Component>("BaseThing");
        r.Function("Answer", Function<&BaseThing::Answer>);
        r.EndClass();
        r.BeginModule("NS");
        r.BeginClass<Plain>("Plain");
        r.Function("Add", Function<&Plain::Add>);
        // PickInt and PickString take the same number of arguments, so only the argument's type
        // can separate them.
        r.Function("Pick", Overloads<kPickDefault, &Plain::PickInt, &Plain::PickString, &Plain::PickTwo>);
        r.Function("Fail", Function<&Plain::Fail>);
        r.Function("CallBack", Function<&Plain::CallBack>);
        r.Function("New", Overloads<kNewPlain0, kNewPlain1>);
        // A null setter makes the variable read-only: a script write raises an error instead of
        // being dropped.
        r.Variable("v", Getter<&Plain::v>, nullptr);
        r.Variable("handler", Getter<&Plain::handler>, Setter<&Plain::handler>);
        r.Constant("Limit", 5);
        r.EndClass();
        r.BeginClass<Circle, Shape>("Circle");
        r.Function("Radius", Function<&Circle::Radius>);
        r.EndClass();
        r.BeginClass<Shape>("Shape");
        r.Function("Sides", Function<&Shape::Sides>);
        r.EndClass();
        r.BeginClass<Record>("Record");
        r.Variable("id", Getter<&Record::id>, nullptr);
        r.EndClass();
        r.BeginClass<TaggedRecord, Record>("TaggedRecord");
        r.Function("Tag", Function<&TaggedRecord::Tag>);
        r.EndClass();
        r.EndModule();
        r.BeginStaticLib("Conv");
        r.Function("Int", Function<kIntTruncate>);
        r.Function("UInt", Function<kUintTruncate>);
        r.Function("Echo", Function<kEcho>);
        r.Function("Length", Function<kLength>);
        r.Function("Double", Function<kVector>);
        r.EndStaticLib();
        // A module with the name of a class opens the class's own table.
        r.BeginModule("ViewThing");
        r.Function("OnInit", DelegateCtor<void(int)>);
        r.Function("Compare", DelegateCtor<int(std::string, std::string)>);
        r.EndModule();
        r.EndModule();
        state->Start();
    }

    // Runs a chunk; returns the error text, or "" on success.
    std::string Run(const std::string& chunk) {
        // Only ScriptError turns into text. Another exception type leaves the helper and fails the
        // test, so a native error that was not converted cannot pass as a script error.
        try {
            state->DoString(chunk);
            return "";
        } catch (const ScriptError& e) {
            return e.what();
        }
    }
    // The text of a script expression.
    std::string Eval(const std::string& expr) {
        // The global __result carries the value to the native side. tostring makes nil, booleans
        // and numbers readable, so a missing field gives "nil"; a failing chunk returns before the
        // global is read and cannot show an earlier value.
        std::string err = Run("__result = tostring(" + expr + ")");
        if (!err.empty()) return "error: " + err;
        lua_getglobal(state->L(), "__result");
        // Copied before the pop, since the characters belong to the Lua string. The copy ends at
        // the first zero byte, so texts with zeros inside have to be compared within the script.
        std::string s = lua_tostring(state->L(), -1);
        lua_pop(state->L(), 1);
        return s;
    }
    template <class T>
    void SetGlobal(const char* name, const T& value) {
        Push(state->L(), value);
        lua_setglobal(state->L(), name);
    }

    // Members are destroyed in reverse order, so the state goes first, while the reader, the log
    // capture and the runtime still exist.
    testing_support::TestRuntime runtime;
    LogCapture logs;
    ScriptReader reader;
    std::unique_ptr<LuaState> state;
};

TEST_F(LuaBindingTest, ModulesReopenClassTablesAndLateBasesLink) {
    EXPECT_EQ(Eval("type(ViewThing.OnInit)"), "function");
    EXPECT_EQ(Eval("type(ViewThing.Count)"), "function");
    EXPECT_EQ(Eval("NS.Plain.Limit"), "5");
    auto* obj = SceneObject::Create("panel");
    auto* view = obj->Add<ViewThing>();
    SetGlobal("view", view);
    // Answer belongs to the base, registered after the derived class.
    EXPECT_EQ(Eval("view:Answer()"), "42");
    EXPECT_EQ(Eval("view:Count(1)"), "2");
}

TEST_F(LuaBindingTest, CallErrorsUseTheExactTexts) {
    auto* view = SceneObject::Create("panel")->Add<ViewThing>();
    SetGlobal("view", view);
    // The count includes the object passed by the colon call: view, 1 and 2 make three.
    EXPECT_NE(Run("view:Count(1, 2)").find("no overload for method takes '3' arguments"), std::string::npos);
    EXPECT_NE(Run("NS.Plain.New():Add(1)").find("no overload for method takes '2' arguments"),
              std::string::npos);
    // With the object this is two arguments, which fits PickInt and PickString by count, but a
    // boolean fits neither type. The error then changes from a missing overload to invalid
    // arguments.
    EXPECT_NE(Run("NS.Plain.New():Pick(true)").find("invalid arguments to method: NS.Plain.Pick"),
              std::string::npos);
    EXPECT_NE(Run("NS.Plain.New('x')").find("invalid arguments to ctor method: NS.Plain.New"),
              std::string::npos);
    EXPECT_NE(Run("NS.Plain.New(1, 2)").find("invalid arguments to ctor method: NS.Plain.New"),
              std::string::npos);
    // Forms by count, then by type, shorter forms first.
    EXPECT_EQ(Eval("NS.Plain.New():Pick()"), "int-default");
    EXPECT_EQ(Eval("NS.Plain.New():Pick(1)"), "int");
    EXPECT_EQ(Eval("NS.Plain.New():Pick('a')"), "string");
    EXPECT_EQ(Eval("NS.Plain.New():Pick(1, 2)"), "two");
    EXPECT_EQ(Eval("NS.Plain.New(9).v"), "9");
}

TEST_F(LuaBindingTest, APlainObjectIsOneScriptValue) {
    Plain plain;
    SetGlobal("a", &plain);
    SetGlobal("b", &plain);
    EXPECT_EQ(Eval("rawequal(a, b)"), "true");
    // Table lookup ignores equality metamethods, so finding the entry under b needs both globals
    // to be the same userdata.
    EXPECT_EQ(Eval("({[a] = 'found'})[b]"), "found");
    Plain other;
    SetGlobal("c", &other);
    EXPECT_EQ(Eval("a == c"), "false");
    // A polymorphic object seen through its base is still its own class, and one value.
    Circle circle;
    SetGlobal("asShape", static_cast<Shape*>(&circle));
    SetGlobal("asCircle", &circle);
    EXPECT_EQ(Eval("rawequal(asShape, asCircle)"), "true");
    EXPECT_EQ(Eval("asShape:Radius() .. asShape:Sides()"), "50");
    // A plain object pushed through its base first takes its own class when pushed as itself.
    TaggedRecord record;
    // Without virtual members the first push can only bind the value as Record, so Tag is missing.
    // Pushing the same address as TaggedRecord changes the class of the existing value, and r1
    // gains Tag too.
    SetGlobal("r1", static_cast<Record*>(&record));
    EXPECT_EQ(Eval("r1.Tag"), "nil");
    SetGlobal("r2", &record);
    EXPECT_EQ(Eval("rawequal(r1, r2) and r1:Tag() .. r1.id"), "tagged1");
    // A shared object pushed again keeps one value, now owning the object.
    auto shared = std::make_shared<Plain>(4);
    // The raw pointer gives the script no share in the object. The second push hands over a
    // shared_ptr, so after the reset below the script value is the remaining owner and the weak
    // pointer has not expired.
    SetGlobal("s1", shared.get());
    SetGlobal("s2", shared);
    std::weak_ptr<Plain> weak = shared;
    shared.reset();
    EXPECT_EQ(Eval("rawequal(s1, s2) and s1.v"), "4");
    EXPECT_FALSE(weak.expired());
    // A userdata of a box's size that is no box is not taken for one.
    lua_State* L = state->L();
    // The block matches ObjectBox in size but holds a repeated byte and gets no metatable, so it
    // must be rejected before its contents are used as pointers.
    std::memset(lua_newuserdata(L, sizeof(ObjectBox)), 0xAB, sizeof(ObjectBox));
    lua_setglobal(L, "fake");
    EXPECT_NE(Run("NS.Plain.Add(fake, 1, 2)").find("attempt to index Add on a nil value"), std::string::npos);
}

TEST_F(LuaBindingTest, NativeFailuresBecomeCatchableScriptErrors) {
    EXPECT_EQ(
        Eval("select(2, pcall(function() NS.Plain.New():Fail() end)):match('native failure inside') ~= nil"),
        "true");
    // The state is still usable afterwards.
    EXPECT_EQ(Eval("NS.Plain.New():Add(2, 3)"), "5");
}

TEST_F(LuaBindingTest, ReadOnlyVariablesAreNotWritten) {
    // p is a global set before the failing statement, so it survives the error and the next chunk
    // can read it.
    EXPECT_NE(Run("p = NS.Plain.New(); p.v = 3").find("read-only"), std::string::npos);
    EXPECT_EQ(Eval("p.v"), "7");
    EXPECT_NE(Run("NS.Plain.Limit = 9").find("read-only"), std::string::npos);
    EXPECT_EQ(Eval("NS.Plain.Limit"), "5");
}

TEST_F(LuaBindingTest, HandlesOfDestroyedObjects) {
    auto* obj = SceneObject::Create("panel");
    auto* view = obj->Add<ViewThing>();
    SetGlobal("a", view);
    SetGlobal("b", view);
    EXPECT_EQ(Eval("a == b"), "true");
    EXPECT_EQ(Eval("rawequal(a, b)"), "true");
    EXPECT_EQ(Eval("a"), "panel (ViewThing)");
    EXPECT_EQ(Eval("IsNull(a)"), "false");
    Handle<ViewThing> held(view);
    runtime.DestroyNow(obj);
    // Pushed after death: nil.
    SetGlobal("c", held);
    EXPECT_EQ(Eval("c == nil"), "true");
    // Held before death: reads as destroyed, and indexing raises the nil-index error.
    EXPECT_EQ(Eval("IsNull(a)"), "true");
    EXPECT_EQ(Eval("IsAlive(a)"), "false");
    EXPECT_NE(Run("local x = a.AfterTrigger").find("attempt to index AfterTrigger on a nil value"),
              std::string::npos);
    EXPECT_NE(Run("a.AfterTrigger = nil").find("attempt to index AfterTrigger on a nil value"),
              std::string::npos);
    // Two destroyed handles compare equal under the engine's object equality.
    EXPECT_EQ(Eval("a == b"), "true");
}

TEST_F(LuaBindingTest, NumbersStringsAndValues) {
    // Fractions are cut toward zero, values out of range stop at the nearest limit and NaN becomes
    // 0. A plain C++ cast would be undefined for the last two kinds.
    EXPECT_EQ(Eval("Conv.Int(12.9)"), "12");
    EXPECT_EQ(Eval("Conv.Int(-12.9)"), "-12");
    EXPECT_EQ(Eval("Conv.Int(1e20)"), "2147483647");
    EXPECT_EQ(Eval("Conv.Int(-1e20)"), "-2147483648");
    EXPECT_EQ(Eval("Conv.Int(0/0)"), "0");
    EXPECT_EQ(Eval("Conv.UInt(-5)"), "0");
    EXPECT_EQ(NumberToInteger<int64_t>(std::numeric_limits<double>::infinity()),
              std::numeric_limits<int64_t>::max());
    // The doubled backslash leaves the escape for Lua to read, so the string holds a, zero, b,
    // zero, c: five bytes. A conversion that stopped at the first zero would give 1.
    EXPECT_EQ(Eval("Conv.Length('a\\0b\\0c')"), "5");
    EXPECT_EQ(Eval("Conv.Echo('a\\0b') == 'a\\0b'"), "true");
    EXPECT_EQ(Eval("Conv.Double(Vector3.New(1, 2, 3))"), "(2.0, 4.0, 6.0)");
    EXPECT_EQ(Eval("getmetatable(Conv.Double(Vector3.New(1, 2, 3))) == Vector3"), "true");
    EXPECT_NE(Run("Conv.Double(5)").find("bad argument #1"), std::string::npos);
}

TEST_F(LuaBindingTest, DelegatesWithAndWithoutSelf) {
    lua_State* L = state->L();
    ASSERT_EQ(
        Run("got = {}\n"
            "plain = ViewThing.OnInit(function(n) got.plain = n end)\n"
            "obj = {name = 'self'}\n"
            "withSelf = ViewThing.OnInit(function(self, n) got.self = self.name .. n end, obj)\n"
            "third = ViewThing.OnInit(function(self, n) got.third = self.name .. n end, obj, 'ignored')\n"
            "cmp = ViewThing.Compare(function(a, b) return 1.0 end)\n"
            "bad = ViewThing.OnInit(function(n) error('boom') end)"),
        "");
    // Turns a global into a native callable and pops the stack slot before returning, so the
    // callable cannot depend on that slot.
    auto get = [&](const char* name) {
        lua_getglobal(L, name);
        auto fn = ToDelegate<void(int)>(L, -1);
        lua_pop(L, 1);
        return fn;
    };
    get("plain")(5);
    get("withSelf")(6);
    get("third")(7);
    EXPECT_EQ(Eval("got.plain"), "5");
    // The object given at construction is passed ahead of the native arguments, so 6 arrives as n
    // and the texts join to self6.
    EXPECT_EQ(Eval("got.self"), "self6");
    EXPECT_EQ(Eval("got.third"), "self7");
    lua_getglobal(L, "cmp");
    auto cmp = ToDelegate<int(std::string, std::string)>(L, -1);
    lua_pop(L, 1);
    EXPECT_EQ(cmp("a", "b"), 1);
    // A script error inside a delegate comes out at the native caller as ScriptError. The empty
    // stack afterwards shows that the throwing path cleans up too.
    EXPECT_THROW(get("bad")(1), ScriptError);
    EXPECT_EQ(lua_gettop(L), 0);
    // Constructor argument checks.
    EXPECT_NE(Run("ViewThing.OnInit(5)").find("bad argument #1"), std::string::npos);
    EXPECT_NE(Run("ViewThing.OnInit(print, 5)").find("bad argument #2"), std::string::npos);
    // A bare function where a delegate is expected converts the same way; nil passes none.
    EXPECT_EQ(Eval("NS.Plain.New():CallBack(function(n) got.bare = n end)"), "1");
    EXPECT_EQ(Eval("got.bare"), "3");
    EXPECT_EQ(Eval("NS.Plain.New():CallBack(nil)"), "0");
    EXPECT_EQ(Eval("NS.Plain.New():CallBack(plain)"), "1");
}

// A delegate variable reads back what the script gave it: the bare function itself, or a callback
// object of the same function and self; none, or a native callable, reads as nil.
TEST_F(LuaBindingTest, DelegateVariablesReadBackWhatTheScriptsGave) {
    ASSERT_EQ(Run("p = NS.Plain.New() f = function(n) got = n end p.handler = f\n"
                  "cb = ViewThing.OnInit(function(self, n) got = self.k .. n end, {k = 'k'})"),
              "");
    EXPECT_EQ(Eval("rawequal(p.handler, f)"), "true");
    // The call runs before got is read: CallBack returns 1, its callback stores 3, and the two
    // join to 13.
    EXPECT_EQ(Eval("p:CallBack(p.handler) .. got"), "13");
    ASSERT_EQ(Run("p.handler = cb"), "");
    // The value read back is another callback object than cb, so raw identity fails while == still
    // holds for the same function and self.
    EXPECT_EQ(Eval("type(p.handler) .. tostring(p.handler == cb) .. tostring(rawequal(p.handler, cb))"),
              "userdatatruefalse");
    EXPECT_EQ(Eval("p:CallBack(p.handler) .. got"), "1k3");
    ASSERT_EQ(Run("p.handler = nil"), "");
    EXPECT_EQ(Eval("p.handler"), "nil");
    lua_getglobal(state->L(), "p");
    // The pointer stays usable after the pop because the global p still holds the object.
    Plain* plain = Stack<Plain*>::Check(state->L(), -1);
    lua_pop(state->L(), 1);
    plain->handler = [](int) {};
    EXPECT_EQ(Eval("p.handler"), "nil") << "a native callable does not cross";
}

TEST_F(LuaBindingTest, ReferencesReleaseAndDieWithTheirState) {
    ASSERT_EQ(Run("t = {}"), "");
    LuaTable t = state->GetTable("t");
    LuaTable copy = t;
    EXPECT_TRUE(t.IsAlive());
    EXPECT_FALSE(t == nullptr);
    EXPECT_TRUE(t == copy);
    // Copies share one reference, so disposing one ends the other as well.
    copy.Dispose();
    EXPECT_TRUE(t == nullptr);
    LuaFunction f = state->GetFunction("Vector3.New");
    EXPECT_TRUE(f.IsAlive());
    EXPECT_FALSE(state->GetFunction("No.Such.Function").IsAlive());
    state->Dispose();
    EXPECT_FALSE(state->IsOpen());
    EXPECT_TRUE(f == nullptr);
}

TEST_F(LuaBindingTest, DebugTableAndPrintWriteToTheLogger) {
    ASSERT_EQ(
        Run("Debug.Log('hello', 1)\nDebug.LogWarning('careful')\nDebug.LogError(debug.traceback('trace'))\n"
            "print('printed', 2, nil)"),
        "");
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "hello 1"));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "printed\t2\tnil"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "careful"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "stack traceback"));
}

TEST_F(LuaBindingTest, RequireReadsThroughTheReaderWithSlashes) {
    TempFolder dir;
    dir.Write("a/b/c.lua", "return { name = 'abc' }");
    // The path is added after the state has started, so the reader must look at its paths at the
    // time of the require.
    reader.AddSearchPath(dir.Path());
    EXPECT_EQ(Eval("require('a.b.c').name"), "abc");
    EXPECT_NE(Run("require 'no.such.module'").find("no script 'no/such/module'"), std::string::npos);
}

}  // namespace

namespace {
std::string Shout(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}
}  // namespace

// A static function whose first parameter is a text by const reference takes it as an argument,
// not as the object of an instance call.
TEST(LuaBindingStatic, ConstReferenceFirstParameterIsAnArgument) {
    engine::lua::LuaState state;
    state.OpenLibraries();
    lua_State* L = state.L();
    engine::lua::Registrar r(L);
    r.BeginModule(nullptr);
    r.BeginStaticLib("Echo");
    r.Function("Shout", engine::lua::Function<&Shout>);
    r.EndStaticLib();
    r.EndModule();
    lua_settop(L, 0);
    // The text goes to the first parameter and 3 to the second, so ab is repeated three times.
    state.DoString("result = Echo.Shout('ab', 3)");
    lua_getglobal(L, "result");
    EXPECT_STREQ(lua_tostring(L, -1), "ababab");
}
