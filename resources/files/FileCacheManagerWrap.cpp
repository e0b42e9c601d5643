/*
 * Exposes the text file store to Lua scripts as the class FileCacheManager and offers it to the
 * shell.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "resources/files/FileCacheManager.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

static void FileCacheManagerWrap(Registrar& r) {
    r.BeginClass<FileCacheManager>("FileCacheManager");
    r.Function("GetFilePath", Function<&FileCacheManager::GetFilePath>);
    r.Function("DeleteFile", Function<&FileCacheManager::DeleteFile>);
    r.Function("DeleteFolder", Function<&FileCacheManager::DeleteFolder>);
    r.Function("GetChildFolders", Function<&FileCacheManager::GetChildFolders>);
    r.Function("GetContent", Function<&FileCacheManager::GetContent>);
    r.Function("WriteContent", Function<&FileCacheManager::WriteContent>);
    // The null setter leaves scripts a getter only, which makes the shared object on first use.
    r.Variable("Instance", Getter<&FileCacheManager::Instance>, nullptr);
    // Makes an object apart from the shared one; both work on the same files, as the class keeps
    // no data per object.
    r.Function("New", Function<&Make<FileCacheManager>>);
    r.EndClass();
}

namespace {

// The last argument is null because this class is not a component and has nothing to register as
// one.
const shell::ClassOffer kFileCacheManagerOffer{"resources", "FileCacheManager", FileCacheManagerWrap,
                                               nullptr};

}  // namespace
