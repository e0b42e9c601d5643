#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "shell/Util.h"

using namespace engine::lua;
using engine::SceneObject;
using engine::Transform;

namespace util_wrap {

// Scripts pass an object or its node; either stands for the node.
Transform* NodeOf(SceneObject* o) {
    return o ? &o->GetTransform() : nullptr;
}

constexpr auto kNew = +[]() { return std::make_shared<Util>(); };
// "Any value": a number, a flag (1 or 0) or numeric text.
constexpr auto kIntNumber = static_cast<int32_t (*)(double)>(&Util::Int);
constexpr auto kIntFlag = +[](bool b) { return b ? 1 : 0; };
constexpr auto kIntText = static_cast<int32_t (*)(std::string)>(&Util::Int);
constexpr auto kLongNumber = static_cast<int64_t (*)(double)>(&Util::Long);
constexpr auto kLongFlag = +[](bool b) { return b ? int64_t{1} : int64_t{0}; };
constexpr auto kLongText = static_cast<int64_t (*)(std::string)>(&Util::Long);
constexpr auto kFloatNumber = static_cast<float (*)(double)>(&Util::Float);
constexpr auto kFloatFlag = +[](bool b) { return b ? 1.0f : 0.0f; };
constexpr auto kFloatText = static_cast<float (*)(std::string)>(&Util::Float);
constexpr auto kChildOfObject =
    +[](SceneObject* o, std::string name) { return Util::Child(NodeOf(o), name); };
constexpr auto kChildOfNode = +[](Transform* t, std::string name) { return Util::Child(t, name); };
constexpr auto kPeerOfObject = +[](SceneObject* o, std::string name) { return Util::Peer(NodeOf(o), name); };
constexpr auto kPeerOfNode = +[](Transform* t, std::string name) { return Util::Peer(t, name); };
constexpr auto kClearChildOfObject = +[](SceneObject* o) { Util::ClearChild(NodeOf(o)); };
constexpr auto kClearChildOfNode = +[](Transform* t) { Util::ClearChild(t); };
constexpr auto kFindObjectOfObject =
    +[](SceneObject* o, std::string name) { return Util::FindObjectInChildren(NodeOf(o), name); };
constexpr auto kFindObjectOfNode =
    +[](Transform* t, std::string name) { return Util::FindObjectInChildren(t, name); };
constexpr auto kFindOfObject =
    +[](SceneObject* o, std::string name) { return Util::FindInChildren(NodeOf(o), name); };
constexpr auto kFindOfNode = +[](Transform* t, std::string name) { return Util::FindInChildren(t, name); };
constexpr auto kAddByPath =
    +[](std::string path, std::string type) { return Util::GetOrAddComponent(path, type); };
constexpr auto kAddToObject =
    +[](SceneObject* o, std::string type) { return Util::GetOrAddComponent(o, type); };

// md5file(path) -> digest, size.
int Md5File(lua_State* L) {
    return Guard(L, [&] {
        if (lua_gettop(L) != 1) ThrowNoOverload(L);
        auto [digest, size] = Util::md5file(Stack<std::string>::Check(L, 1));
        Push(L, digest);
        Push(L, size);
        return 2;
    });
}

// CallMethod(module, function, ...) -> an array of the results, or nil.
int CallMethod(lua_State* L) {
    return Guard(L, [&] {
        const int n = lua_gettop(L);
        if (n < 2 || !Stack<std::string>::Is(L, 1) || !Stack<std::string>::Is(L, 2)) ThrowInvalidArguments(L);
        shell::ScriptValues args;
        for (int i = 3; i <= n; ++i)
            args.push_back(ReadScriptValue(L, i));
        auto results =
            Util::CallMethod(Stack<std::string>::Check(L, 1), Stack<std::string>::Check(L, 2), args);
        if (!results) {
            lua_pushnil(L);
            return 1;
        }
        lua_createtable(L, static_cast<int>(results->size()), 0);
        for (size_t i = 0; i < results->size(); ++i) {
            PushScriptValue(L, (*results)[i]);
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
        return 1;
    });
}

void UtilWrap(Registrar& r) {
    using namespace util_wrap;
    r.BeginClass<Util>("Util");
    r.Function("Int", Overloads<kIntNumber, kIntFlag, kIntText>);
    r.Function("Float", Overloads<kFloatNumber, kFloatFlag, kFloatText>);
    r.Function("Long", Overloads<kLongNumber, kLongFlag, kLongText>);
    r.Function("Random", Function<&Util::Random>);
    r.Function("Uid", Function<&Util::Uid>);
    r.Function("GetTime", Function<&Util::GetTime>);
    r.Function("Child", Overloads<kChildOfObject, kChildOfNode>);
    r.Function("Peer", Overloads<kPeerOfObject, kPeerOfNode>);
    r.Function("md5", Function<&Util::md5>);
    r.Function("md5file", Md5File);
    r.Function("ClearChild", Overloads<kClearChildOfNode, kClearChildOfObject>);
    r.Function("ClearMemory", Function<&Util::ClearMemory>);
    r.Function("GetRelativePath", Function<&Util::GetRelativePath>);
    r.Function("GetFileText", Function<&Util::GetFileText>);
    r.Function("AppContentPath", Function<&Util::AppContentPath>);
    r.Function("CheckRuntimeFile", Function<&Util::CheckRuntimeFile>);
    r.Function("CallMethod", CallMethod);
    r.Function("CheckEnvironment", Function<&Util::CheckEnvironment>);
    r.Function("FindObjectInChildren", Overloads<kFindObjectOfNode, kFindObjectOfObject>);
    r.Function("FindInChildren", Overloads<kFindOfNode, kFindOfObject>);
    r.Function("VersionCompare", Function<&Util::VersionCompare>);
    r.Function("TouchObjectbyName", Function<&Util::TouchObjectbyName>);
    r.Function("SetLayer", Function<&Util::SetLayer>);
    r.Function("GetOrCreateObjByPath", Function<&Util::GetOrCreateObjByPath>);
    r.Function("GetOrAddComponent", Overloads<kAddByPath, kAddToObject>);
    r.Function("GetNorrelNodePath", Function<&Util::GetNorrelNodePath>);
    r.Function("SetAllSubNodeComponentsState", Function<&Util::SetAllSubNodeComponentsState>);
    r.Function("ConvertSecondToString", Function<&Util::ConvertSecondToString>);
    r.Function("ConvertSecondToFormatString", Function<&Util::ConvertSecondToFormatString>);
    r.Function("GetUICamera", Function<&Util::GetUICamera>);
    r.Function("CheckAndDeleteAllFilesInDir", Function<&Util::CheckAndDeleteAllFilesInDir>);
    r.Function("GetFileExtName", Function<&Util::GetFileExtName>);
    r.Function("EncryptBuff", Function<&Util::EncryptBuff>);
    r.Function("GetVersionCodeOrBuildNumber", Function<&Util::GetVersionCodeOrBuildNumber>);
    r.Function("IsAbsoluteHttpPath", Function<&Util::IsAbsoluteHttpPath>);
    r.Variable("DataPath", Getter<&Util::DataPath>, nullptr);
    r.Variable("NetAvailable", Getter<&Util::NetAvailable>, nullptr);
    r.Variable("IsWifi", Getter<&Util::IsWifi>, nullptr);
    r.Function("New", Function<kNew>);
    r.EndClass();
}

const shell::ClassOffer kUtilOffer{"shell", "ClientFramework.Util", UtilWrap, nullptr};

}  // namespace util_wrap
