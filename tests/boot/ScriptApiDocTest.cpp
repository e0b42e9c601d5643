// docs/script-api.md is made from the registrations: this test binds a state as the client does,
// walks the module tree and every class, library and enumeration in it, and writes the reference,
// each entry and each of its functions and variables with its line of meaning from
// docs/script-api-lines.txt. It fails when the committed file differs, when an entry, function or
// variable has no line there, or when a line names nothing registered; CLIENT_WRITE_SCRIPT_API=1
// writes the file instead:
//
//   CLIENT_WRITE_SCRIPT_API=1 build/test/boot_tests --gtest_filter='ScriptApiDoc*'
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "boot/ScriptModuleTree.h"
#include "engine/lua/LuaDescribe.h"
#include "engine/lua/LuaRaw.h"
#include "support/ScriptFixture.h"

namespace {

using engine::lua::ScriptModule;

// Builds a Markdown reference out of a live Lua state and compares it byte for byte with the
// committed copy. Writer first gathers the qualified names in the module tree, then walks the same
// tree, pushes each entry's value on the Lua stack and tells constructors, classes, libraries and
// enumerations apart by their fields, appending text to one stream. Looking up a line of meaning
// also records which names were used or had none, so those results are complete only after Write
// has run. The introduction below is part of the output, so editing it makes the committed copy
// differ.
const char kIntroduction[] = R"md(# Script API

What scripts can call: every module, class, static library, enumeration and delegate constructor
the binder registers, with the call forms of each function and the type and access of each
variable. This file is generated from the registrations by `tests/boot/ScriptApiDocTest.cpp`, which
fails when the file differs from what the binder registers; the line under each heading that says
what the entry is for, and the meaning of each function and variable, come from
`docs/script-api-lines.txt` (one line for every entry, function and variable, required). After
changing a registration, or a line, run

    CLIENT_WRITE_SCRIPT_API=1 build/test/boot_tests --gtest_filter='ScriptApiDoc*'

## Reading the reference

- `obj:Name(...)` is an instance member, called with the object first (colon syntax);
  `Class.Name(...)` is a static member, called on the class table (dot syntax). A variable marked
  static is read and written on the class table.
- Types: `integer` is a number truncated toward zero and saturated at the native range; `number`;
  `string` (nil reads as ""); `boolean` takes only true or false; `X or nil`; `{X}` is a script
  array of X, copied both ways and read from 1 to its length; `callback(...)` takes a callback
  object of a delegate constructor, a bare function or nil; `any` is any script value; a class
  name is a native object of that class (nil is accepted for objects). A number parameter also
  takes a string that reads as a number.
- Lists (`System.Collections.Generic.List_*`) are the native lists themselves: `list.Count`,
  `list[i]` and `list[i] = v` for i from 0 to Count - 1; a script array given where a list is
  expected becomes a new list.
- `System.DateTime` values are copies; `d + s` and `d - s` add and subtract s seconds, and
  `d1 - d2` is the number of seconds between two dates.
- The same native object is always the same script value, so `==`, `rawequal` and table keys
  work by identity. Engine objects (classes based on `ZarvoEngine.Object`) read as destroyed once
  their object dies: `IsNull(obj)` is then true, and their members raise
  "attempt to index {name} on a nil value".
- Errors are script errors that `pcall` catches: a wrong argument count of a one-form member is
  "no overload for method takes '{n}' arguments"; no matching form of a member with several forms
  is "invalid arguments to method: Class.Member"; a constructor given arguments that fit none of
  its forms is "invalid arguments to ctor method: Class.New"; a value of the wrong type is
  "bad argument #n (T expected, got U)"; writing a read-only variable is
  "field or property {name} is read-only".

## Where `require` looks

`require "a.b.c"` asks the script reader, and only the script reader, for "a/b/c": in the client
that is the script bundles (`LuaLoader`), in tests and tools a reader over loose folders. Nothing is
searched on disk around it (no `package.path` or `package.cpath` folders, no current folder), and
`dofile` reads through the same reader. The native modules are the ones the state opened:
`pb`, `lpeg`, `bit`, `socket.core`, `protobuf.c`, `cjson` and `cjson.safe` are already loaded, so
`require` finds them without a file. A module no reader returns fails with
"no script 'a/b/c' from the script reader".
)md";

// What a class's registration leaves out on purpose, said under its heading.
const std::map<std::string, std::string> kNotes = {};

// The length from Lua is used, so a string with embedded zeros is kept whole, and a value that is
// neither string nor number gives "". lua_tolstring turns a number into a string in its stack
// slot, so this must not be called on a numeric key during lua_next.
std::string ToString(lua_State* L, int idx) {
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    return s ? std::string(s, len) : std::string();
}

// The sorted string keys of the table at idx whose values pass `want`.
template <class Want>
std::vector<std::string> Keys(lua_State* L, int idx, Want want) {
    // A relative index such as -1 would point at the wrong slot once the loop pushes its key and
    // value, so it is made absolute first.
    idx = engine::lua::AbsIndex(L, idx);
    std::vector<std::string> keys;
    lua_pushnil(L);
    while (lua_next(L, idx)) {
        // The key's type is tested before ToString, because converting a numeric key in place
        // would break the next lua_next. The predicate finds the value at -1 and must leave the
        // stack as it was.
        if (lua_type(L, -2) == LUA_TSTRING && want(L)) keys.push_back(ToString(L, -2));
        lua_pop(L, 1);
    }
    // lua_next gives keys in no defined order; sorting makes two runs write the same text, which
    // the comparison with the committed file needs.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A predicate for Keys: it looks at the value on the top of the stack, which during the walk is
// the value of the current key.
bool IsFunction(lua_State* L) {
    return lua_isfunction(L, -1);
}

// The forms of the function at the top of the stack, one per line: kind, arguments and result.
struct Form {
    // True when the form is called on an object, written obj:Name(...); false when it is called on
    // the class table.
    bool instance = false;
    std::string args;
    std::string result;
};
// Reads the function at the top without popping it. A function that has no description gives an
// empty list, which Functions writes as "(checks its own arguments)".
std::vector<Form> FormsOf(lua_State* L) {
    std::vector<Form> forms;
    auto text = engine::lua::DescribeFunction(lua_tocfunction(L, -1));
    if (!text) return forms;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        Form f;
        // A line such as ":(integer) => boolean" is cut by position: ':' marks an instance form,
        // the arguments start at 2, and ") => " is found at 9, so args is the 7 characters
        // "integer" and the result starts at 14, "boolean".
        f.instance = line[0] == ':';
        size_t close = line.find(") => ");
        f.args = line.substr(2, close - 2);
        f.result = line.substr(close + 5);
        forms.push_back(f);
    }
    return forms;
}

// The lines of meaning by qualified name: "Name: text" per line; "#" starts a comment line.
std::map<std::string, std::string> ReadMeanings(const std::string& file, std::vector<std::string>& faults) {
    // Faults are collected instead of stopping at the first, so one run reports every malformed or
    // repeated line. The numbers count comment and empty lines too, to match what an editor shows.
    std::map<std::string, std::string> meanings;
    std::istringstream lines(TempFolder::Read(file));
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const size_t colon = line.find(": ");
        // A name may not be empty or hold a space. For "A.B: text" the colon is at 3 and the first
        // space at 4, so the line passes; for "A B: text" the space at 1 comes before the colon at
        // 3, so it is a fault.
        if (colon == std::string::npos || colon == 0 || line.find(' ') < colon) {
            faults.push_back("line " + std::to_string(number) + " is not \"Name: text\"");
            continue;
        }
        // emplace leaves an existing entry alone, so of two lines for one name the first one's
        // text is used and the second is reported.
        if (!meanings.emplace(line.substr(0, colon), line.substr(colon + 2)).second)
            faults.push_back("line " + std::to_string(number) + " names " + line.substr(0, colon) + " again");
    }
    return meanings;
}

class Writer {
  public:
    // The whole tree is collected here, before Write, because IsRegistration and Functions ask
    // placed_ about names from modules that the walk may not have reached yet.
    Writer(lua_State* L, const ScriptModule& tree, std::map<std::string, std::string> meanings)
        : L_(L), meanings_(std::move(meanings)) {
        CollectEntries(tree, "");
    }

    // Entries that need a line and have none; lines that name no entry.
    std::vector<std::string> missing;
    // Compares the names read with those looked up so far. Called before Write it would return
    // every name.
    std::vector<std::string> Unused() const {
        std::vector<std::string> unused;
        for (const auto& [name, text] : meanings_)
            if (!used_.count(name)) unused.push_back(name);
        return unused;
    }

    // Must be called once per Writer: out_ is never cleared, so a second call would return the
    // first document followed by another. The tree should be the one given to the constructor, as
    // placed_ was filled from that.
    std::string Write(const ScriptModule& tree) {
        out_ << kIntroduction;
        BaseLibrary();
        out_ << "\n## Modules\n";
        Module(tree, "");
        return out_.str();
    }

  private:
    // Every qualified name the tree places, so that a class's table entries that belong to a
    // module of the class's name (nested classes, delegate constructors) are shown there.
    void CollectEntries(const ScriptModule& m, const std::string& prefix) {
        // The root has no name and adds nothing, while other modules add their name and a dot. UI
        // inside ZarvoEngine gives "ZarvoEngine.UI.", and its entry Button is stored as
        // "ZarvoEngine.UI.Button".
        const std::string path = m.name.empty() ? prefix : prefix + m.name + ".";
        for (const auto& e : m.entries)
            placed_.insert(path + e);
        for (const auto& sub : m.modules)
            CollectEntries(sub, path);
    }

    // Pushes the value at a dotted path from the globals (raw reads), or nil.
    void PushPath(const std::string& path) {
        // One value is left on the stack whichever way this ends, and the caller pops it. An empty
        // path skips the loop and leaves the globals table itself.
        lua_pushvalue(L_, LUA_GLOBALSINDEX);
        size_t start = 0;
        while (start <= path.size() && !path.empty()) {
            size_t dot = path.find('.', start);
            std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            // A step through something that is not a table cannot go on, so that value is swapped
            // for nil and the caller sees the name as absent.
            if (!lua_istable(L_, -1)) {
                lua_pop(L_, 1);
                lua_pushnil(L_);
                return;
            }
            engine::lua::RawGetField(L_, -1, part.c_str());
            // Drops the parent table from under the field just read, so the depth stays the same
            // at each step. For "System.DateTime" the globals give way to System, and System to
            // DateTime.
            lua_remove(L_, -2);
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
    }

    // Whether the value at the top, named `qualified`, is a registered class, library or
    // enumeration, or a table of functions placed under that name; a module that only carries a
    // class's name, begun for entries of its own, is none.
    bool IsRegistration(const std::string& qualified) {
        // Leaves the value in place for the caller. Without a string in ".name", the table still
        // counts if it holds a function that the tree does not place as an entry of its own. A
        // table X whose only function is a delegate constructor placed as X.Callback is therefore
        // just a module.
        if (!lua_istable(L_, -1)) return false;
        engine::lua::RawGetField(L_, -1, ".name");
        bool named = lua_isstring(L_, -1);
        lua_pop(L_, 1);
        if (named) return true;
        for (const auto& name : Keys(L_, -1, IsFunction))
            if (!placed_.count(qualified + "." + name)) return true;
        return false;
    }

    // The descriptions are fixed text, but each is written only when its global exists in the
    // state, and the function names are read from the tables themselves. A new method in the base
    // library thus changes the output.
    void BaseLibrary() {
        out_ << "\n## The base script library\n\n"
                "Defined in Lua by the binding layer (`engine/lua/lib/Engine`) before any game script "
                "runs.\n\n";
        out_ << "Value types, the same tables as `ZarvoEngine.Vector3` and so on; native values cross as "
                "these "
                "tables (fields `x y z w`, `r g b a`, `x y width height`, `center extents`, "
                "`origin direction`):\n\n";
        for (const char* type :
             {"Vector2", "Vector3", "Vector4", "Quaternion", "Color", "Rect", "Bounds", "Ray"}) {
            // The pop is outside the check because lua_getglobal pushes a value even for a missing
            // global, namely nil.
            lua_getglobal(L_, type);
            if (lua_istable(L_, -1))
                out_ << "- `" << type << "`: " << Names(Keys(L_, -1, IsFunction)) << "\n";
            lua_pop(L_, 1);
        }
        out_ << "\nGlobal functions and events:\n\n";
        const std::pair<const char*, const char*> globals[] = {
            {"IsNull", "`IsNull(obj)`: true for nil and for a destroyed engine object"},
            {"IsAlive", "`IsAlive(obj)`: the opposite of `IsNull`"},
            {"Debug",
             "`Debug.Log(...)`, `Debug.LogWarning(...)`, `Debug.LogError(...)`: the arguments joined by "
             "`tostring`, written to the client's log"},
            {"print",
             "`print(...)`: the arguments joined by tabs, written to the client's log as `Debug.Log` writes"},
            {"ScriptEvent", nullptr},
            {"UpdateBeat",
             "`UpdateBeat`, `LateUpdateBeat`, `FixedUpdateBeat`: the script events the frame loop fires "
             "through `Update(deltaTime, unscaledDeltaTime)`, `LateUpdate()` and "
             "`FixedUpdate(fixedDeltaTime)`"},
        };
        // A null text marks the entry whose line is built from its table's functions. Presence is
        // tested first, since Keys would otherwise run lua_next on nil. An absent global gets no
        // line.
        for (const auto& [name, text] : globals) {
            lua_getglobal(L_, name);
            bool present = !lua_isnil(L_, -1);
            if (present && !text)
                out_ << "- `" << name << "`: `" << name << ".New(name)`, then "
                     << Names(Keys(L_, -1, IsFunction))
                     << " (`Add(fn, self)`, `Remove(fn, self)`, `Fire(...)`; a failing handler is logged and "
                        "the "
                        "others still run)\n";
            else if (present)
                out_ << "- " << text << "\n";
            lua_pop(L_, 1);
        }
        // The script-thread functions the layer adds to `coroutine`.
        static const std::set<std::string> standard = {"create", "resume", "running",    "status",
                                                       "wrap",   "yield",  "isyieldable"};
        lua_getglobal(L_, "coroutine");
        std::vector<std::string> extra;
        // The names Lua itself puts in coroutine are filtered out, so what remains is what was
        // added on top of it.
        for (auto& k : Keys(L_, -1, IsFunction))
            if (!standard.count(k)) extra.push_back("coroutine." + k);
        lua_pop(L_, 1);
        out_ << "- Script threads that wait across frames (run as routines of the script host): "
             << Names(extra) << "\n";
    }

    // Puts each name in code marks with commas between them. An empty list gives the word none, so
    // that the sentence around it still reads.
    static std::string Names(const std::vector<std::string>& names) {
        std::string s;
        for (const auto& n : names)
            s += (s.empty() ? "`" : ", `") + n + "`";
        return s.empty() ? "none" : s;
    }

    // Writes a module's registered entries in tree order, then one line with those the state does
    // not have, then its submodules. The local list called missing holds entries without a
    // registration; the member of the same name holds names without a line of meaning.
    void Module(const ScriptModule& m, const std::string& prefix) {
        const std::string path = m.name.empty() ? prefix : prefix + m.name + ".";
        std::vector<std::string> missing;
        bool heading = false;
        for (const auto& e : m.entries) {
            const std::string qualified = path + e;
            PushPath(qualified);
            // An entry that is skipped here is never looked up, so a line of meaning written for
            // it stays unmarked and Unused reports it. The value has to be popped before the
            // continue to keep the stack level.
            if (!lua_isfunction(L_, -1) && !IsRegistration(qualified)) {
                missing.push_back(e);
                lua_pop(L_, 1);
                continue;
            }
            // The heading waits for the first entry that is registered. A module that only groups
            // submodules therefore writes none.
            if (!heading) {
                out_ << "\n### "
                     << (path.empty() ? "The global module"
                                      : "Module `" + path.substr(0, path.size() - 1) + "`")
                     << "\n";
                heading = true;
            }
            // Both branches work on the value still at the top of the stack: DelegateConstructor
            // describes it as a function, Table takes its index.
            if (lua_isfunction(L_, -1))
                DelegateConstructor(qualified);
            else
                Table(qualified);
            lua_pop(L_, 1);
        }
        // If no entry was registered the heading has not been written yet, so it is written here
        // before the list.
        if (!missing.empty()) {
            if (!heading)
                out_ << "\n### "
                     << (path.empty() ? "The global module"
                                      : "Module `" + path.substr(0, path.size() - 1) + "`")
                     << "\n";
            out_ << "\nNot registered in this build (no library offers a registration for them): "
                 << Names(missing) << ".\n";
        }
        for (const auto& sub : m.modules)
            Module(sub, path);
    }

    // The line of meaning of an entry or member, marked used; a required one that is missing is noted.
    const std::string* Lookup(const std::string& qualified, bool required) {
        // The one place where meanings are read, so that used_ and missing stay in step with the
        // output. A null result means there is no line, and callers then write nothing or an empty
        // cell.
        auto it = meanings_.find(qualified);
        if (it == meanings_.end()) {
            if (required) missing.push_back(qualified);
            return nullptr;
        }
        used_.insert(qualified);
        return &it->second;
    }

    // A member's line of meaning, for its table's last column.
    std::string MemberMeaning(const std::string& qualified) {
        // Members must have a line, so a gap lands in missing and fails the test, while the table
        // row is still written with an empty last cell.
        const std::string* text = Lookup(qualified, true);
        return text ? *text : std::string();
    }

    // The entry's line of meaning as a paragraph of its own.
    void Meaning(const std::string& qualified, bool required) {
        if (const std::string* text = Lookup(qualified, required)) out_ << "\n" << *text << "\n";
    }

    // Each described form becomes a pair of calls, with and without self; only its result is taken
    // from the description. A function without a description gets just its heading and meaning.
    void DelegateConstructor(const std::string& qualified) {
        out_ << "\n#### `" << qualified << "`: delegate constructor\n";
        Meaning(qualified, true);
        out_ << "\n";
        for (const Form& f : FormsOf(L_))
            out_ << "`" << qualified << "(function)`, `" << qualified << "(function, self)` -> " << f.result
                 << "\n";
    }

    // The class, static library or enumeration table at the top of the stack.
    void Table(const std::string& qualified) {
        // A fixed index is kept because the steps below push and pop above the table, and -1 would
        // not stay on it.
        const int t = lua_gettop(L_);
        engine::lua::RawGetField(L_, t, ".tag");
        // Gives null when the field is absent, and that is what separates a class from a library
        // or enumeration. The table still holds the value, so the pointer can be used after the
        // pop.
        const void* tag = lua_touserdata(L_, -1);
        lua_pop(L_, 1);
        engine::lua::RawGetField(L_, t, "IntToEnum");
        // A class is ruled out first, so a class that happens to have a function called IntToEnum
        // is still written as a class.
        const bool isEnum = !tag && lua_isfunction(L_, -1);
        lua_pop(L_, 1);
        if (isEnum) return Enumeration(qualified, t);

        if (tag) {
            // A tag without recorded information gives null here; the class is then written
            // without the words about an engine object.
            const engine::lua::ClassInfo* info = engine::lua::FindClassInfo(tag);
            out_ << "\n#### `" << qualified << "`: class\n";
            Meaning(qualified, true);
            out_ << "\n";
            std::string base = "none";
            // A missing or null base tag leaves the base as "none"; otherwise the tag is turned
            // into the name of its class.
            engine::lua::RawGetField(L_, t, ".basetag");
            if (lua_touserdata(L_, -1))
                base = "`" + engine::lua::ClassName(lua_touserdata(L_, -1), "?") + "`";
            lua_pop(L_, 1);
            out_ << "Base: " << base << (info && info->engineObject ? "; an engine object" : "") << ".\n";
            if (auto note = kNotes.find(qualified); note != kNotes.end())
                out_ << "\n" << note->second << "\n";
        } else {
            out_ << "\n#### `" << qualified << "`: library\n";
            Meaning(qualified, true);
        }
        // These run for classes and libraries alike. An enumeration has returned before this
        // point, so its functions and constants are not listed in tables.
        Functions(qualified, t, tag != nullptr);
        Variables(qualified, t);
        Constants(t);
    }

    // Rows are gathered in a stream of their own, so the table header is written only when there
    // is at least one row. Operators are kept apart and listed by name, without a line of meaning.
    void Functions(const std::string& qualified, int t, bool isClass) {
        static const std::set<std::string> machinery = {"__index", "__newindex", "__gc"};
        std::vector<std::string> operators;
        std::ostringstream rows;
        bool indexer = false;
        for (const auto& name : Keys(L_, t, IsFunction)) {
            // Names that the tree places under this table are nested constructors and get a
            // section of their own from Module; listing them here as well would show them twice.
            if (machinery.count(name) || placed_.count(qualified + "." + name)) continue;
            // This test has to come before the next one, which skips every name that starts with a
            // dot, ".geti" included.
            if (name == ".geti") indexer = true;
            if (name[0] == '.') continue;
            // rfind with position 0 only matches at the start, so this is a prefix test: "__add"
            // goes to the operators, "my__add" does not.
            if (name.rfind("__", 0) == 0) {
                operators.push_back(name);
                continue;
            }
            // FormsOf describes the value at the top, so the function is pushed for it and popped
            // straight after.
            engine::lua::RawGetField(L_, t, name.c_str());
            auto forms = FormsOf(L_);
            lua_pop(L_, 1);
            // For "ZarvoEngine.UI.Text" this gives "Text". For a global class there is no dot, and
            // npos + 1 wraps to 0, so the whole name is kept.
            const std::string shortName = qualified.substr(qualified.rfind('.') + 1);
            // Looked up once per name and not once per form, so a function with several forms
            // appears only once in missing.
            const std::string meaning = MemberMeaning(qualified + "." + name);
            if (forms.empty())
                rows << "| `" << name << "` | (checks its own arguments) | | " << meaning << " |\n";
            // A function with several forms takes one row for each; the name and meaning stand in
            // the first row, and the cells are blank in the rows that follow.
            for (size_t i = 0; i < forms.size(); ++i) {
                const Form& f = forms[i];
                rows << "| " << (i == 0 ? "`" + name + "`" : "") << " | `"
                     << (f.instance ? "obj:" : shortName + ".") << name << "(" << f.args << ")` | "
                     << f.result << " | " << (i == 0 ? meaning : "") << " |\n";
            }
        }
        if (!rows.str().empty())
            out_ << "\n| Function | Call | Result | Meaning |\n|---|---|---|---|\n" << rows.str();
        // A class gets this paragraph even without operators; a library gets it only if it has
        // some.
        if (isClass || !operators.empty()) {
            out_ << "\n" << (operators.empty() ? "" : "Operators and text form: " + Names(operators) + ".");
            if (indexer) out_ << " Indexed from 0 with `obj[i]` (`.geti`, `.seti`).";
            out_ << "\n";
        }
    }

    void Variables(const std::string& qualified, int t) {
        // Getters and setters sit in two separate tables; the map joins them by name and keeps the
        // rows sorted. An empty string means that side does not exist.
        std::map<std::string, std::pair<std::string, std::string>> vars;  // name -> (getter, setter)
        for (const char* field : {".get", ".set"}) {
            engine::lua::RawGetField(L_, t, field);
            if (lua_istable(L_, -1)) {
                for (const auto& name : Keys(L_, -1, IsFunction)) {
                    engine::lua::RawGetField(L_, -1, name.c_str());
                    auto text = engine::lua::DescribeFunction(lua_tocfunction(L_, -1));
                    lua_pop(L_, 1);
                    // The second character tells ".get" from ".set". Indexing the map creates the
                    // row at whichever accessor is met first.
                    auto& slot = field[1] == 'g' ? vars[name].first : vars[name].second;
                    // An accessor without a description is stored as "?", because an empty text
                    // would make the access column treat it as absent.
                    slot = text.value_or("?");
                }
            }
            lua_pop(L_, 1);
        }
        if (vars.empty()) return;
        out_ << "\n| Variable | Type | Access | Meaning |\n|---|---|---|---|\n";
        for (const auto& [name, gs] : vars) {
            // The type comes from the getter if there is one, else from the setter. The first
            // character is the kind and the rest the type: a getter ".number" with no setter gives
            // type number and access "read-only, static".
            const std::string& any = gs.first.empty() ? gs.second : gs.first;
            const bool isStatic = !any.empty() && any[0] == '.';
            const std::string access = gs.first.empty()    ? "write-only"
                                       : gs.second.empty() ? "read-only"
                                                           : "read-write";
            out_ << "| `" << name << "` | " << any.substr(1) << " | " << access
                 << (isStatic ? ", static" : "") << " | " << MemberMeaning(qualified + "." + name) << " |\n";
        }
    }

    // Writes nothing when the table has no ".const". Names come out in alphabetical order, unlike
    // those of an enumeration, which go by value.
    void Constants(int t) {
        engine::lua::RawGetField(L_, t, ".const");
        if (lua_istable(L_, -1)) {
            // The predicate accepts everything, so a constant is listed whatever the type of its
            // value.
            auto names = Keys(L_, -1, [](lua_State*) { return true; });
            out_ << "\nConstants: ";
            bool first = true;
            for (const auto& n : names) {
                engine::lua::RawGetField(L_, -1, n.c_str());
                // The number is converted to text in the pushed copy, so the constant in the table
                // keeps its type.
                out_ << (first ? "" : ", ") << "`" << n << "` = " << ToString(L_, -1);
                lua_pop(L_, 1);
                first = false;
            }
            out_ << ".\n";
        }
        lua_pop(L_, 1);
    }

    // Lists values by number, not by name as Keys returns them, and counts on ".const" for them.
    // Without that table the list is empty, but the heading and meaning are still written.
    void Enumeration(const std::string& qualified, int t) {
        out_ << "\n#### `" << qualified << "`: enumeration\n";
        Meaning(qualified, true);
        out_ << "\n";
        // The number stands first in the pair so that sorting goes by value, then by name for
        // equal values: B = 1, A = 1, C = 0 comes out as C, A, B.
        std::vector<std::pair<double, std::string>> values;
        engine::lua::RawGetField(L_, t, ".const");
        if (lua_istable(L_, -1)) {
            for (const auto& n : Keys(L_, -1, [](lua_State*) { return true; })) {
                engine::lua::RawGetField(L_, -1, n.c_str());
                values.emplace_back(lua_tonumber(L_, -1), n);
                lua_pop(L_, 1);
            }
        }
        lua_pop(L_, 1);
        std::sort(values.begin(), values.end());
        out_ << "Values (read-only numbers): ";
        for (size_t i = 0; i < values.size(); ++i)
            out_ << (i ? ", " : "") << "`" << values[i].second << "` = " << values[i].first;
        out_ << ". `" << qualified << ".IntToEnum(n)` gives the value of number n.\n";
    }

    lua_State* L_;
    // Collects the document in the order the methods run, so the order of calls is the order of
    // the sections.
    std::ostringstream out_;
    // Filled by the constructor and only read afterwards.
    std::set<std::string> placed_;
    // Const, because Lookup returns pointers to the texts in it, which must stay valid while they
    // are being written.
    const std::map<std::string, std::string> meanings_;
    // A subset of the keys of meanings_; the difference between the two is what Unused returns.
    std::set<std::string> used_;
};

// Main does nothing, so the script adds no names of its own to the state that the test goes on to
// read.
class ScriptApiDocTest : public ScriptFixture {
  protected:
    // The base SetUp runs first, as the manager used below comes from the base fixture, and the
    // main script is written before the manager starts.
    void SetUp() override {
        ScriptFixture::SetUp();
        WriteMain("function Main() end");
        manager->InitStart();
    }
};

}  // namespace

// The checks on the lines of meaning come before the mode is chosen, so a run that writes the file
// still fails when a line is missing, malformed or unused.
TEST_F(ScriptApiDocTest, CommittedReferenceMatchesTheRegistrations) {
    lua_State* L = manager->State()->L();
    std::vector<std::string> faults;
    Writer writer(L, ScriptModuleTree(),
                  ReadMeanings(std::string(CLIENT_SOURCE_DIR) + "/docs/script-api-lines.txt", faults));
    // Has to run before missing and Unused are read, since both are filled in by the lookups made
    // while writing.
    const std::string made = writer.Write(ScriptModuleTree());
    // A push without its pop in one of the Writer's methods shows up here as a stack that is not
    // empty.
    EXPECT_EQ(lua_gettop(L), 0);
    for (const std::string& fault : faults)
        ADD_FAILURE() << "docs/script-api-lines.txt: " << fault;
    for (const std::string& name : writer.missing)
        ADD_FAILURE() << "docs/script-api-lines.txt has no line for " << name << ": add what it is for";
    for (const std::string& name : writer.Unused())
        ADD_FAILURE() << "docs/script-api-lines.txt names " << name << ", which is not registered";
    const std::string file = std::string(CLIENT_SOURCE_DIR) + "/docs/script-api.md";
    // Only the presence of the variable counts, so a value of 0 also writes the file. Binary mode
    // keeps the line ends as they were made, which the byte comparison relies on.
    if (std::getenv("CLIENT_WRITE_SCRIPT_API")) {
        std::ofstream(file, std::ios::binary) << made;
        return;
    }
    const std::string committed = TempFolder::Read(file);
    if (committed == made) return;
    size_t line = 1;
    size_t at = 0;
    // Adds 1 for each newline in the part both texts share. "a\nb" against "a\nc" stops at the
    // third character with line at 2. If one text is the beginning of the other, the loop stops at
    // the shorter one's end.
    while (at < committed.size() && at < made.size() && committed[at] == made[at])
        line += committed[at++] == '\n';
    ADD_FAILURE() << "docs/script-api.md differs from the registrations from line " << line
                  << "; regenerate it with CLIENT_WRITE_SCRIPT_API=1 build/test/boot_tests "
                     "--gtest_filter='ScriptApiDoc*'";
}
