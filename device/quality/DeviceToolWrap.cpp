/*
 * Offers DeviceTool, the DeviceLevel enum and DynamicResolution to scripts, and registers
 * DynamicResolution as an engine component. Plain values and calls go through the generic
 * templates, while the two resolutions are handed over as freshly built tables by functions
 * written here. The offers at the end tie each script name to its wrap function.
 */
#include "device/quality/DeviceTool.h"
#include "device/quality/DynamicResolution.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace device_tool_wrap {

// A resolution as the scripts read it: a table with width, height and refreshRate.
int PushResolution(lua_State* L, const DisplayResolution& r) {
    // Room for the three named entries is reserved up front. Each value is pushed above the table,
    // and lua_setfield then pops it, so the table is at -2 every time and is alone on top at the
    // end.
    lua_createtable(L, 0, 3);
    lua_pushinteger(L, r.width);
    lua_setfield(L, -2, "width");
    lua_pushinteger(L, r.height);
    lua_setfield(L, -2, "height");
    lua_pushinteger(L, r.refreshRate);
    lua_setfield(L, -2, "refreshRate");
    // The number of results left on the stack for Lua. The table is a snapshot: a script that
    // changes it does not change the screen.
    return 1;
}
int RelResolution(lua_State* L) {
    return PushResolution(L, DeviceTool::RelResolution());
}
int RawResolution(lua_State* L) {
    // If this is the first read in the run, it also fixes the raw resolution that later size
    // calculations start from.
    return PushResolution(L, DeviceTool::RawResolution());
}

constexpr auto kNew = +[]() { return std::make_shared<DeviceTool>(); };
// Both lambdas look the value up at each read, so scripts see the current instance and the current
// resized value, not those from registration time.
constexpr auto kInst = +[]() { return DynamicResolution::Inst(); };
constexpr auto kResized = +[]() { return DynamicResolution::resized; };

}  // namespace device_tool_wrap

static void DeviceToolWrap(Registrar& r) {
    using namespace device_tool_wrap;
    r.BeginClass<DeviceTool>("DeviceTool");
    // The functions below expect different scales. ApplyGraphicLevel takes the graphic level,
    // where 1 is best; ResolutionLevel, SetAntiAliasing and SetGraphicsTier take the quality
    // level, where 4 is best; and SetShaderLodLevel takes 100 times that quality level.
    r.Function("ApplyGraphicLevel", Function<&DeviceTool::ApplyGraphicLevel>);
    r.Function("ResolutionLevel", Function<&DeviceTool::ResolutionLevel>);
    r.Function("SetResolution", Function<&DeviceTool::SetResolution>);
    r.Function("KeepResolution", Function<&DeviceTool::KeepResolution>);
    r.Function("SetShaderLodLevel", Function<&DeviceTool::SetShaderLodLevel>);
    r.Function("SetAntiAliasing", Function<&DeviceTool::SetAntiAliasing>);
    r.Function("EnableAntiAliasing", Function<&DeviceTool::EnableAntiAliasing>);
    r.Function("SetGraphicsTier", Function<&DeviceTool::SetGraphicsTier>);
    r.Function("ApplyFPSLevel", Function<&DeviceTool::ApplyFPSLevel>);
    r.Function("PostProcessSwitch", Function<&DeviceTool::PostProcessSwitch>);
    r.Function("SetTextureQuality", Function<&DeviceTool::SetTextureQuality>);
    r.Function("SetLodBias", Function<&DeviceTool::SetLodBias>);
    // Registered by the hand-written function above, as the struct is passed on as a table. The
    // properties in this class have no setter; scripts change the state through the functions.
    r.Variable("RelResolution", RelResolution, nullptr);
    r.Variable("RealWidth", Getter<&DeviceTool::RealWidth>, nullptr);
    r.Variable("RealHeight", Getter<&DeviceTool::RealHeight>, nullptr);
    r.Variable("RawResolution", RawResolution, nullptr);
    r.Variable("IsLowAndroidLevel", Getter<&DeviceTool::IsLowAndroidLevel>, nullptr);
    // Computed anew at each read, and each read writes two log lines, one for the Android version
    // and one for the class, so a script that needs it often does better to keep the result.
    r.Variable("MemoryLevel", Getter<&DeviceTool::MemoryLevel>, nullptr);
    r.Variable("iOSGeneration", Getter<&DeviceTool::iOSGeneration>, nullptr);
    r.Variable("DeviceModel", Getter<&DeviceTool::DeviceModel>, nullptr);
    r.Variable("GPUName", Getter<&DeviceTool::GPUName>, nullptr);
    r.Variable("eAALevel", Getter<&DeviceTool::eAALevel>, nullptr);
    r.Function("New", Function<kNew>);
    r.EndClass();
}

static void DeviceLevelWrap(Registrar& r) {
    using namespace device_tool_wrap;
    r.BeginEnum<DeviceLevel>("DeviceLevel");
    // These numbers are written out by hand and have to match the values of the C++ enum
    // DeviceLevel; a new or renumbered level must be changed in both places.
    r.EnumValue("Low", 0);
    r.EnumValue("Middle", 1);
    r.EnumValue("High", 2);
    r.EndEnum();
}

static void DynamicResolutionWrap(Registrar& r) {
    using namespace device_tool_wrap;
    using D = DynamicResolution;
    r.BeginClass<D, engine::Component>("DynamicResolution");
    r.Function("SetMaxSize", Function<&D::SetMaxSize>);
    r.Function("SceneChange", Function<&D::SceneChange>);
    r.Function("Stop", Function<&D::Stop>);
    r.Function("Destroy", Function<&D::Destroy>);
    // The settings from here to fpsMeasurePeriod are listed again in
    // RegisterDynamicResolutionComponents. A new setting needs an entry in both lists to be
    // reachable from scripts and as a component field.
    r.Variable("EnableText", Getter<&D::EnableText>, Setter<&D::EnableText>);
    r.Variable("DisableResolutionChangesAndEvaluation", Getter<&D::DisableResolutionChangesAndEvaluation>,
               Setter<&D::DisableResolutionChangesAndEvaluation>);
    r.Variable("StartingRatioOverride", Getter<&D::StartingRatioOverride>, Setter<&D::StartingRatioOverride>);
    r.Variable("StaticResolution", Getter<&D::StaticResolution>, Setter<&D::StaticResolution>);
    r.Variable("BasedOnSceneAvg", Getter<&D::BasedOnSceneAvg>, Setter<&D::BasedOnSceneAvg>);
    r.Variable("InvokeRecursively", Getter<&D::InvokeRecursively>, Setter<&D::InvokeRecursively>);
    r.Variable("OnlyOnSceneChange", Getter<&D::OnlyOnSceneChange>, Setter<&D::OnlyOnSceneChange>);
    r.Variable("InferiorFpsLimit", Getter<&D::InferiorFpsLimit>, Setter<&D::InferiorFpsLimit>);
    r.Variable("SuperiorFpsLimit", Getter<&D::SuperiorFpsLimit>, Setter<&D::SuperiorFpsLimit>);
    r.Variable("PrintLog", Getter<&D::PrintLog>, Setter<&D::PrintLog>);
    r.Variable("RegimePeriod", Getter<&D::RegimePeriod>, Setter<&D::RegimePeriod>);
    r.Variable("AvgFpsStartPeriod", Getter<&D::AvgFpsStartPeriod>, Setter<&D::AvgFpsStartPeriod>);
    r.Variable("fpsMeasurePeriod", Getter<&D::fpsMeasurePeriod>, Setter<&D::fpsMeasurePeriod>);
    // Scripts can read and write this one, but it is not among the registered component fields.
    r.Variable("ScaleRatio", Getter<&D::ScaleRatio>, Setter<&D::ScaleRatio>);
    r.Variable("resized", Getter<kResized>, nullptr);
    r.Variable("Inst", Getter<kInst>, nullptr);
    r.EndClass();
}

namespace {

void RegisterDynamicResolutionComponents(engine::ComponentRegistry& registry) {
    using D = DynamicResolution;
    // Each field is bound by name to a member, so the text and the member pointer have to be kept
    // in step when one is renamed.
    registry.Register<D>("DynamicResolution")
        .Field("EnableText", &D::EnableText)
        .Field("DisableResolutionChangesAndEvaluation", &D::DisableResolutionChangesAndEvaluation)
        .Field("StartingRatioOverride", &D::StartingRatioOverride)
        .Field("StaticResolution", &D::StaticResolution)
        .Field("BasedOnSceneAvg", &D::BasedOnSceneAvg)
        .Field("InvokeRecursively", &D::InvokeRecursively)
        .Field("OnlyOnSceneChange", &D::OnlyOnSceneChange)
        .Field("InferiorFpsLimit", &D::InferiorFpsLimit)
        .Field("SuperiorFpsLimit", &D::SuperiorFpsLimit)
        .Field("PrintLog", &D::PrintLog)
        .Field("RegimePeriod", &D::RegimePeriod)
        .Field("AvgFpsStartPeriod", &D::AvgFpsStartPeriod)
        .Field("fpsMeasurePeriod", &D::fpsMeasurePeriod);
}

// The last argument is the component registration. It is null for DeviceTool and DeviceLevel,
// which are not components, and set for DynamicResolution.
const shell::ClassOffer kDeviceToolOffer{"device", "DeviceTool", DeviceToolWrap, nullptr};
const shell::ClassOffer kDeviceLevelOffer{"device", "DeviceLevel", DeviceLevelWrap, nullptr};
const shell::ClassOffer kDynamicResolutionOffer{"device", "DynamicResolution", DynamicResolutionWrap,
                                                RegisterDynamicResolutionComponents};

}  // namespace
