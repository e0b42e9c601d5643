/*
 * Publishes the application constants and settings to scripts as one class. Constants are handed
 * over as values at registration, whereas variables go through getters bound to the AppConst
 * members, so a read gives what the member holds at that moment. Only the settings that may change
 * at run time also get a setter.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "shell/AppConst.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;
using ClientFramework::AppConst;

namespace app_const_wrap {
// Gives scripts a shared instance; it carries no data, because the members are class-wide.
constexpr auto kNew = +[]() { return std::make_shared<AppConst>(); };

// Static variables in their script order; the six constants stand among them where scripts expect them.
void AppConstWrap(Registrar& r) {
    using namespace app_const_wrap;
    r.BeginClass<AppConst>("AppConst");
    r.Function("New", Function<kNew>);
    // Handed over as a number, not a boolean. Lua counts 0 as true, so a script has to compare the
    // value instead of testing it directly.
    r.Constant("DebugMode", 0);
    r.Constant("LuaByteMode", 1);
    r.Constant("LuaBundleMode", 0);
    // Getter and setter work on the same static member, so a script's write is seen by native code
    // at its next read, and the other way round.
    r.Variable("SceneBundleMode", Getter<&AppConst::SceneBundleMode>, Setter<&AppConst::SceneBundleMode>);
    r.Constant("TimerInterval", AppConst::TimerInterval);
    // A null setter makes the entry read-only for scripts. The same holds for the other entries
    // below that pass nullptr.
    r.Variable("AppName", Getter<&AppConst::AppName>, nullptr);
    r.Variable("LuaTempDir", Getter<&AppConst::LuaTempDir>, nullptr);
    r.Variable("AppPrefix", Getter<&AppConst::AppPrefix>, nullptr);
    r.Variable("ExtName", Getter<&AppConst::ExtName>, nullptr);
    r.Variable("AssetDir", Getter<&AppConst::AssetDir>, nullptr);
    r.Variable("WebUrl", Getter<&AppConst::WebUrl>, nullptr);
    r.Variable("ABZipFileName", Getter<&AppConst::ABZipFileName>, nullptr);
    r.Variable("ClientVersionName", Getter<&AppConst::ClientVersionName>, nullptr);
    r.Variable("FilesSizeName", Getter<&AppConst::FilesSizeName>, nullptr);
    r.Variable("FilesTextVerifyName", Getter<&AppConst::FilesTextVerifyName>, nullptr);
    r.Variable("FilesMD5Name", Getter<&AppConst::FilesMD5Name>, nullptr);
    r.Variable("VersionCodeOrBuildNumber", Getter<&AppConst::VersionCodeOrBuildNumber>, nullptr);
    r.Variable("NewSetupCheckStringKeyStr", Getter<&AppConst::NewSetupCheckStringKeyStr>, nullptr);
    r.Variable("ZipInfoFileName", Getter<&AppConst::ZipInfoFileName>, nullptr);
    r.Variable("IsMiniClient", Getter<&AppConst::IsMiniClient>, nullptr);
    r.Variable("DecryptKey", Getter<&AppConst::DecryptKey>, nullptr);
    r.Variable("ExtraFileName", Getter<&AppConst::ExtraFileName>, nullptr);
    r.Variable("LocalServerJsonZipFileName", Getter<&AppConst::LocalServerJsonZipFileName>, nullptr);
    r.Variable("FileServerUrlKey", Getter<&AppConst::FileServerUrlKey>, nullptr);
    r.Variable("Sdkid", Getter<&AppConst::Sdkid>, nullptr);
    r.Variable("LocalConfigBasePath", Getter<&AppConst::LocalConfigBasePath>, nullptr);
    // Writable, so a script that wants another file name must set it before the code that uses the
    // name reads it.
    r.Variable("PkgCustomCfgFileName", Getter<&AppConst::PkgCustomCfgFileName>,
               Setter<&AppConst::PkgCustomCfgFileName>);
    r.Variable("FileServerUrlFileName", Getter<&AppConst::FileServerUrlFileName>,
               Setter<&AppConst::FileServerUrlFileName>);
    r.Variable("SdkIdFileName", Getter<&AppConst::SdkIdFileName>, Setter<&AppConst::SdkIdFileName>);
    r.Variable("BuildSettingPath", Getter<&AppConst::BuildSettingPath>, nullptr);
    // Empty until something writes it; a reader has to allow for that.
    r.Variable("UserId", Getter<&AppConst::UserId>, Setter<&AppConst::UserId>);
    r.Variable("SocketPort", Getter<&AppConst::SocketPort>, Setter<&AppConst::SocketPort>);
    r.Variable("SocketAddress", Getter<&AppConst::SocketAddress>, Setter<&AppConst::SocketAddress>);
    r.Constant("Online", AppConst::Online);
    r.Constant("Offline", AppConst::Offline);
    // The getter is bound to a function here, not to a data member: scripts read it like a
    // variable, and the path is put together by the call.
    r.Variable("FrameworkRoot", Getter<&AppConst::FrameworkRoot>, nullptr);
    r.EndClass();
}

// The last argument is null because AppConst is no component, so there is nothing to register for
// templates.
const shell::ClassOffer kAppConstOffer{"shell", "ClientFramework.AppConst", AppConstWrap, nullptr};

}  // namespace app_const_wrap
