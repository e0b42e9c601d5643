/*
 * Exposes scenes and the scene manager to Lua. Small captureless lambdas adapt the C++ calls to
 * script-friendly arguments and results, and the two registration functions bind them to script
 * names. The manager calls go through Manager(), which finds the current manager at call time, so
 * a binding holds no pointer to one.
 */
#include <memory>

#include "engine/base/Error.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneWraps.h"
#include "engine/world/Runtime.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"

namespace engine::lua {

namespace {
// Scripts name the load mode by its number (0 single, 1 additive).
SceneManager& Manager() {
    // Looked up on each call, so scripts follow a change of manager; with none alive the call
    // raises an error instead of using a null pointer.
    SceneManager* m = SceneManager::CurrentOrNull();
    if (!m) throw Error("no scene manager is running");
    return *m;
}
SceneLoadMode Mode(int mode) {
    // The range is checked before the cast because a static_cast would let a number such as 2
    // through as a mode that matches neither enumerator.
    if (mode != 0 && mode != 1) throw Error("the scene load mode is 0 (single) or 1 (additive)");
    return static_cast<SceneLoadMode>(mode);
}
// The unary plus turns the lambda into a plain function pointer, a constant that can be passed as
// a template argument to the wrappers below. The one-argument forms leave the mode to LoadScene's
// default, single.
constexpr auto kLoad1 = +[](std::string name) { return Manager().LoadScene(name); };
constexpr auto kLoad2 = +[](std::string name, int mode) { return Manager().LoadScene(name, Mode(mode)); };
// The return type is spelled out so that the operation is handed over as its base AsyncOp; a name
// without a source gives a null pointer.
constexpr auto kLoadAsync1 =
    +[](std::string name) -> std::shared_ptr<AsyncOp> { return Manager().LoadSceneAsync(name); };
constexpr auto kLoadAsync2 = +[](std::string name, int mode) -> std::shared_ptr<AsyncOp> {
    return Manager().LoadSceneAsync(name, Mode(mode));
};
constexpr auto kUnload = +[](std::string name) { return Manager().UnloadScene(name); };
// Takes the address because the manager returns a reference, while scripts receive scenes as
// pointers.
constexpr auto kActive = +[]() { return &Manager().ActiveScene(); };
constexpr auto kSetActive = +[](Scene* scene) { return Manager().SetActiveScene(scene); };
constexpr auto kByName = +[](std::string name) { return Manager().GetSceneByName(name); };
constexpr auto kIsLoaded = +[](std::string name) { return Manager().IsSceneLoaded(name); };
constexpr auto kCanLoad = +[](std::string name) { return Manager().CanLoad(name); };

// Called with the scene as an argument: nil or a destroyed scene arrives as none.
constexpr auto kRoots = +[](Scene* s) {
    if (!s) throw Error("the scene is none");
    return s->Roots();
};
constexpr auto kRootCount = +[](Scene* s) { return static_cast<int>(s->Roots().size()); };
constexpr auto kBuildIndex = +[](Scene* s) { return s->buildIndex; };
constexpr auto kPath = +[](Scene* s) { return s->path; };
}  // namespace

void SceneWrap(Registrar& r) {
    r.BeginClass<Scene, Object>("Scene");
    r.Function("GetRootGameObjects", Function<kRoots>);
    // The null in the last place means no setter is given, so these properties are read-only for
    // scripts.
    r.Variable("name", Getter<&Scene::GetName>, nullptr);
    r.Variable("isLoaded", Getter<&Scene::IsLoaded>, nullptr);
    r.Variable("rootCount", Getter<kRootCount>, nullptr);
    r.Variable("buildIndex", Getter<kBuildIndex>, nullptr);
    r.Variable("path", Getter<kPath>, nullptr);
    r.EndClass();
}

void SceneManagerWrap(Registrar& r) {
    r.BeginClass<SceneManager>("SceneManager");
    // Both arities share one script name, so the mode argument is optional for scripts.
    r.Function("LoadScene", Overloads<kLoad1, kLoad2>);
    r.Function("LoadSceneAsync", Overloads<kLoadAsync1, kLoadAsync2>);
    r.Function("UnloadScene", Function<kUnload>);
    r.Function("GetActiveScene", Function<kActive>);
    r.Function("SetActiveScene", Function<kSetActive>);
    r.Function("GetSceneByName", Function<kByName>);
    r.Function("IsSceneLoaded", Function<kIsLoaded>);
    r.Function("CanLoadScene", Function<kCanLoad>);
    r.EndClass();
}

}  // namespace engine::lua
