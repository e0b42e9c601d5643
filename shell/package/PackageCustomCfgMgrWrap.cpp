/*
 * Publishes the package customisation manager to Lua. PackageCustomCfgMgrWrap describes the class
 * between BeginClass and EndClass, and the offer at the end pairs that function with the qualified
 * class name. Scripts take the manager from GetInst, then call its methods or read its settings
 * through the bound accessors.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/Component.h"
#include "shell/ClassOffer.h"
#include "shell/package/PackageCustomCfgMgr.h"

using namespace engine::lua;
using PackageCustomSystem::PackageCustomCfgMgr;

namespace package_custom_cfg_mgr_wrap {
// The unary plus turns the captureless lambda into a plain function pointer, which can be a
// template argument of Function. It yields an address, so m_ConfigMgr remains the owner.
constexpr auto kGetInst = +[]() { return &PackageCustomCfgMgr::GetInst(); };

// No New: scripts reach the one manager through GetInst.
void PackageCustomCfgMgrWrap(Registrar& r) {
    using namespace package_custom_cfg_mgr_wrap;
    r.BeginClass<PackageCustomCfgMgr>("PackageCustomCfgMgr");
    r.Function("GetInst", Function<kGetInst>);
    r.Function("ReadExtraJson", Function<&PackageCustomCfgMgr::ReadExtraJson>);
    r.Function("CheckIsReadLoadServerJson", Function<&PackageCustomCfgMgr::CheckIsReadLoadServerJson>);
    r.Function("SetReviewSetupLoadingImage", Function<&PackageCustomCfgMgr::SetReviewSetupLoadingImage>);
    r.Function("SetResLogoImage", Function<&PackageCustomCfgMgr::SetResLogoImage>);
    r.Function("SetLoginLogoImage", Function<&PackageCustomCfgMgr::SetLoginLogoImage>);
    r.Function("SetLoginBGImage", Function<&PackageCustomCfgMgr::SetLoginBGImage>);
    r.Function("SetSplashBGImage", Function<&PackageCustomCfgMgr::SetSplashBGImage>);
    r.Function("SetAgeTipsIconImage", Function<&PackageCustomCfgMgr::SetAgeTipsIconImage>);
    // The one variable with a setter: ageTipsInfo is a public data member, so the same member
    // pointer serves reading and writing. The variables below are bound to const accessors and
    // pass nullptr instead.
    r.Variable("ageTipsInfo", Getter<&PackageCustomCfgMgr::ageTipsInfo>,
               Setter<&PackageCustomCfgMgr::ageTipsInfo>);
    r.Variable("SplashCopyRight", Getter<&PackageCustomCfgMgr::SplashCopyRight>, nullptr);
    r.Variable("ReviewLoadingImgName", Getter<&PackageCustomCfgMgr::ReviewLoadingImgName>, nullptr);
    r.Variable("ResLogoImgName", Getter<&PackageCustomCfgMgr::ResLogoImgName>, nullptr);
    r.Variable("LoginLogoImgName", Getter<&PackageCustomCfgMgr::LoginLogoImgName>, nullptr);
    r.Variable("AgeTipsIconName", Getter<&PackageCustomCfgMgr::AgeTipsIconName>, nullptr);
    r.Variable("LoginBgImgName", Getter<&PackageCustomCfgMgr::LoginBgImgName>, nullptr);
    // Bound as an integer, not a boolean: Lua treats 0 as true, so a script has to compare it with
    // 1.
    r.Variable("isReadLocalServerJson", Getter<&PackageCustomCfgMgr::isReadLocalServerJson>, nullptr);
    r.Variable("ReadLocalServerJsonLimitTime", Getter<&PackageCustomCfgMgr::ReadLocalServerJsonLimitTime>,
               nullptr);
    r.EndClass();
}

const shell::ClassOffer kPackageCustomCfgMgrOffer{"shell", "PackageCustomSystem.PackageCustomCfgMgr",
                                                  PackageCustomCfgMgrWrap, nullptr};

}  // namespace package_custom_cfg_mgr_wrap
