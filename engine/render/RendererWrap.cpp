/*
 * Exposes the rendering types to Lua. Apart from the camera callback, a registration function
 * opens a class, enum or static library on the Registrar, adds names to it and closes it again.
 * Getter, Setter, Function and Overloads take C++ members or function pointers as template
 * arguments, so the binding is fixed at compile time and a script's access ends in the C++ named
 * there. Where no member has the needed shape, a constexpr pointer from the unnamed namespace
 * stands in. Begin and End must stay paired, since the names added between them belong to the type
 * that was opened.
 */
#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWraps.h"
#include "engine/render/Renderer.h"

namespace engine::lua {

namespace {
using Materials = std::vector<std::shared_ptr<Material>>;
// Writing the single material passes a list of one entry rather than replacing the first slot, so
// a renderer that had three materials is asked to take a list of one. A null material gives a list
// holding one null, not an empty list. The unary plus turns the captureless lambda into a plain
// function pointer, which can be a template argument.
constexpr auto kSetMaterial =
    +[](Renderer* r, std::shared_ptr<Material> m) { r->SetMaterials({std::move(m)}); };

// Takes a SkinnedMeshRenderer explicitly, so the receiver has that type whichever class of the
// hierarchy declares sharedMesh.
constexpr auto kSkinMesh = +[](SkinnedMeshRenderer* r) { return r->sharedMesh; };
constexpr auto kSetSkinMesh =
    +[](SkinnedMeshRenderer* r, std::shared_ptr<Mesh> m) { r->sharedMesh = std::move(m); };

// Takes no receiver, so a script can call it before it has any mesh. The new mesh starts with
// shared ownership.
constexpr auto kNewMesh = +[]() { return std::make_shared<Mesh>(); };

// Looked up again on each call and not kept in a static, so an accessor acts on the settings
// current at that moment. Holding on to the reference across a change of runtime would write to
// the wrong one.
RenderSettings& Settings() {
    return RenderSettings::Current();
}
// The getters below deduce their return type without a reference and so hand back copies. Changing
// a part of a returned fogColor leaves the settings as they were until the whole colour is
// assigned through the setter.
constexpr auto kFog = +[]() { return Settings().fog; };
constexpr auto kSetFog = +[](bool v) { Settings().fog = v; };
constexpr auto kFogMode = +[]() { return Settings().fogMode; };
constexpr auto kSetFogMode = +[](FogMode v) { Settings().fogMode = v; };
constexpr auto kFogColor = +[]() { return Settings().fogColor; };
constexpr auto kSetFogColor = +[](Color v) { Settings().fogColor = v; };
constexpr auto kFogDensity = +[]() { return Settings().fogDensity; };
constexpr auto kSetFogDensity = +[](float v) { Settings().fogDensity = v; };
constexpr auto kFogStart = +[]() { return Settings().fogStartDistance; };
constexpr auto kSetFogStart = +[](float v) { Settings().fogStartDistance = v; };
constexpr auto kFogEnd = +[]() { return Settings().fogEndDistance; };
constexpr auto kSetFogEnd = +[](float v) { Settings().fogEndDistance = v; };
constexpr auto kAmbient = +[]() { return Settings().ambientLight; };
constexpr auto kSetAmbient = +[](Color v) { Settings().ambientLight = v; };
// Returns a shared_ptr copy, so the material stays alive for whoever holds it even after another
// skybox is set.
constexpr auto kSkybox = +[]() { return Settings().skybox; };
constexpr auto kSetSkybox = +[](std::shared_ptr<Material> m) { Settings().skybox = std::move(m); };
constexpr auto kUpdateEnvironment = +[]() { RenderSettings::UpdateEnvironment(); };

constexpr auto kGetLevel = +[]() { return QualitySettings::Level(); };
// A function pointer has one signature and carries no default arguments, so the two ways of
// calling SetLevel need a pointer each. This one leaves the second argument to SetLevel itself.
constexpr auto kSetLevel1 = +[](int level) { QualitySettings::SetLevel(level); };
constexpr auto kSetLevel2 = +[](int level, bool expensive) { QualitySettings::SetLevel(level, expensive); };
constexpr auto kNames = +[]() { return QualitySettings::Names(); };

// DrawLine gets one pointer for each argument count from two to five, again because defaults are
// lost in a function pointer. A shorter form passes on just what it was given, so the values left
// out are chosen by DebugDraw and not repeated here.
constexpr auto kLine2 = +[](Vector3 a, Vector3 b) { DebugDraw::DrawLine(a, b); };
constexpr auto kLine3 = +[](Vector3 a, Vector3 b, Color c) { DebugDraw::DrawLine(a, b, c); };
constexpr auto kLine4 = +[](Vector3 a, Vector3 b, Color c, float d) { DebugDraw::DrawLine(a, b, c, d); };
constexpr auto kLine5 =
    +[](Vector3 a, Vector3 b, Color c, float d, bool t) { DebugDraw::DrawLine(a, b, c, d, t); };
// The parameter letters do not carry over from the line group: d is the second vector here but the
// float in kLine4, and t is the float in kRay4 but the bool in kLine5. Go by type and position
// when adding a form.
constexpr auto kRay2 = +[](Vector3 a, Vector3 d) { DebugDraw::DrawRay(a, d); };
constexpr auto kRay3 = +[](Vector3 a, Vector3 d, Color c) { DebugDraw::DrawRay(a, d, c); };
constexpr auto kRay4 = +[](Vector3 a, Vector3 d, Color c, float t) { DebugDraw::DrawRay(a, d, c, t); };
// The shortest form already includes the colour, so a script passes three or four arguments.
constexpr auto kSphere3 = +[](Vector3 p, float r, Color c) { DebugDraw::DrawWireSphere(p, r, c); };
constexpr auto kSphere4 =
    +[](Vector3 p, float r, Color c, float d) { DebugDraw::DrawWireSphere(p, r, c, d); };
}  // namespace

// Adds one constructor function with no Begin and End around it, so the name goes to whatever
// scope the registrar has open when this is called. The template argument fixes the signature of
// the script function: one Camera pointer in, nothing out.
void CameraCallbackWrap(Registrar& r) {
    r.Function("CameraCallback", DelegateCtor<void(Camera*)>);
}

// ZarvoEngine.Renderer and its kinds: materials (own copies on first read of material(s)),
// sorting, bounds and lightmap data.
void RendererWrap(Registrar& r) {
    r.BeginClass<Renderer, Component>("Renderer");
    // The setter is the lambda above because this name takes one material where SetMaterials takes
    // a list. The getter is a method and not a field, since reading may have to make the copy; the
    // shared pair below goes through accessors of its own.
    r.Variable("material", Getter<&Renderer::GetMaterial>, Setter<kSetMaterial>);
    r.Variable("materials", Getter<&Renderer::Materials>, Setter<&Renderer::SetMaterials>);
    r.Variable("sharedMaterial", Getter<&Renderer::SharedMaterial>, Setter<&Renderer::SetSharedMaterial>);
    r.Variable("sharedMaterials", Getter<&Renderer::SharedMaterials>, Setter<&Renderer::SetSharedMaterials>);
    r.Variable("sortingLayerName", Getter<&Renderer::SortingLayerName>,
               Setter<&Renderer::SetSortingLayerName>);
    // The id and the order are bound as fields, while the name goes through methods. An id written
    // here is therefore not checked by SetSortingLayerName; SortingLayers::ValueOf gives an
    // undefined id the place of "Default".
    r.Variable("sortingLayerID", Getter<&Renderer::sortingLayerID>, Setter<&Renderer::sortingLayerID>);
    r.Variable("sortingOrder", Getter<&Renderer::sortingOrder>, Setter<&Renderer::sortingOrder>);
    // The null setter makes this read-only: the value comes from WorldBounds, so there is no field
    // to assign.
    r.Variable("bounds", Getter<&Renderer::WorldBounds>, nullptr);
    r.Variable("lightmapIndex", Getter<&Renderer::lightmapIndex>, Setter<&Renderer::lightmapIndex>);
    r.Variable("lightmapScaleOffset", Getter<&Renderer::lightmapScaleOffset>,
               Setter<&Renderer::lightmapScaleOffset>);
    r.EndClass();
}

// Adds no names of its own. The Renderer type argument is what ties it to the entries registered
// for the base.
void MeshRendererWrap(Registrar& r) {
    r.BeginClass<MeshRenderer, Renderer>("MeshRenderer");
    r.EndClass();
}

void SkinnedMeshRendererWrap(Registrar& r) {
    r.BeginClass<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer");
    r.Variable("sharedMesh", Getter<kSkinMesh>, Setter<kSetSkinMesh>);
    r.Variable("updateWhenOffscreen", Getter<&SkinnedMeshRenderer::updateWhenOffscreen>,
               Setter<&SkinnedMeshRenderer::updateWhenOffscreen>);
    r.EndClass();
}

// The arrays are bound as data members, so assigning vertices runs no code of Mesh. Bounds and
// normals keep their earlier values until a script calls RecalculateBounds and RecalculateNormals
// or assigns them itself.
void MeshWrap(Registrar& r) {
    r.BeginClass<Mesh, Object>("Mesh");
    r.Function("RecalculateBounds", Function<&Mesh::RecalculateBounds>);
    r.Function("RecalculateNormals", Function<&Mesh::RecalculateNormals>);
    r.Function("MarkDynamic", Function<&Mesh::MarkDynamic>);
    r.Function("Clear", Function<&Mesh::Clear>);
    r.Function("New", Function<kNewMesh>);
    r.Variable("vertices", Getter<&Mesh::vertices>, Setter<&Mesh::vertices>);
    r.Variable("triangles", Getter<&Mesh::triangles>, Setter<&Mesh::triangles>);
    r.Variable("normals", Getter<&Mesh::normals>, Setter<&Mesh::normals>);
    r.Variable("uv", Getter<&Mesh::uv>, Setter<&Mesh::uv>);
    // Has a setter, unlike the bounds of a Renderer, because this is a stored field and not a
    // computed result.
    r.Variable("bounds", Getter<&Mesh::bounds>, Setter<&Mesh::bounds>);
    r.EndClass();
}

void MeshFilterWrap(Registrar& r) {
    r.BeginClass<MeshFilter, Component>("MeshFilter");
    // The two names use separate accessor pairs, so reading mesh runs GetMesh and reading
    // sharedMesh runs SharedMesh. Binding both to one pair would lose whatever difference those
    // methods make.
    r.Variable("sharedMesh", Getter<&MeshFilter::SharedMesh>, Setter<&MeshFilter::SetSharedMesh>);
    r.Variable("mesh", Getter<&MeshFilter::GetMesh>, Setter<&MeshFilter::SetMesh>);
    r.EndClass();
}

void LightWrap(Registrar& r) {
    r.BeginClass<Light, Component>("Light");
    r.Variable("type", Getter<&Light::type>, Setter<&Light::type>);
    r.Variable("color", Getter<&Light::color>, Setter<&Light::color>);
    r.Variable("intensity", Getter<&Light::intensity>, Setter<&Light::intensity>);
    r.Variable("bounceIntensity", Getter<&Light::bounceIntensity>, Setter<&Light::bounceIntensity>);
    r.Variable("range", Getter<&Light::range>, Setter<&Light::range>);
    r.Variable("spotAngle", Getter<&Light::spotAngle>, Setter<&Light::spotAngle>);
    // A layer mask is written through MaskSetter but read through the ordinary Getter;
    // ignoreLayers of Projector follows the same pattern.
    r.Variable("cullingMask", Getter<&Light::cullingMask>, MaskSetter<&Light::cullingMask>);
    r.EndClass();
}

void LightTypeWrap(Registrar& r) {
    r.BeginEnum<LightType>("LightType");
    // The numbers are taken from the enumerators, so renumbering them in C++ reaches scripts with
    // no edit here. The strings are independent: a new or renamed enumerator needs its line
    // changed by hand.
    r.EnumValue("Spot", static_cast<int>(LightType::Spot));
    r.EnumValue("Directional", static_cast<int>(LightType::Directional));
    r.EnumValue("Point", static_cast<int>(LightType::Point));
    r.EndEnum();
}

void ProjectorWrap(Registrar& r) {
    r.BeginClass<Projector, Component>("Projector");
    r.Variable("nearClipPlane", Getter<&Projector::nearClipPlane>, Setter<&Projector::nearClipPlane>);
    r.Variable("farClipPlane", Getter<&Projector::farClipPlane>, Setter<&Projector::farClipPlane>);
    r.Variable("fieldOfView", Getter<&Projector::fieldOfView>, Setter<&Projector::fieldOfView>);
    r.Variable("aspectRatio", Getter<&Projector::aspectRatio>, Setter<&Projector::aspectRatio>);
    r.Variable("orthographic", Getter<&Projector::orthographic>, Setter<&Projector::orthographic>);
    r.Variable("orthographicSize", Getter<&Projector::orthographicSize>,
               Setter<&Projector::orthographicSize>);
    // Bound straight to the field, so a read does not pass through a copying accessor as the
    // material of a Renderer does.
    r.Variable("material", Getter<&Projector::material>, Setter<&Projector::material>);
    r.Variable("ignoreLayers", Getter<&Projector::ignoreLayers>, MaskSetter<&Projector::ignoreLayers>);
    r.EndClass();
}

// ZarvoEngine.RenderSettings: fog, ambient light, sky (the current runtime's).
void RenderSettingsWrap(Registrar& r) {
    // A static library has no receiver, which is why the accessors here are free functions that
    // find the settings themselves.
    r.BeginStaticLib("RenderSettings");
    r.Function("UpdateEnvironment", Function<kUpdateEnvironment>);
    r.Variable("fog", Getter<kFog>, Setter<kSetFog>);
    r.Variable("fogMode", Getter<kFogMode>, Setter<kSetFogMode>);
    r.Variable("fogColor", Getter<kFogColor>, Setter<kSetFogColor>);
    r.Variable("fogDensity", Getter<kFogDensity>, Setter<kSetFogDensity>);
    r.Variable("fogStartDistance", Getter<kFogStart>, Setter<kSetFogStart>);
    r.Variable("fogEndDistance", Getter<kFogEnd>, Setter<kSetFogEnd>);
    r.Variable("ambientLight", Getter<kAmbient>, Setter<kSetAmbient>);
    r.Variable("skybox", Getter<kSkybox>, Setter<kSetSkybox>);
    r.EndStaticLib();
}

void FogModeWrap(Registrar& r) {
    r.BeginEnum<FogMode>("FogMode");
    r.EnumValue("Linear", static_cast<int>(FogMode::Linear));
    r.EnumValue("Exponential", static_cast<int>(FogMode::Exponential));
    r.EnumValue("ExponentialSquared", static_cast<int>(FogMode::ExponentialSquared));
    r.EndEnum();
}

void QualitySettingsWrap(Registrar& r) {
    r.BeginStaticLib("QualitySettings");
    r.Function("GetQualityLevel", Function<kGetLevel>);
    // The two forms differ in argument count, so a call with one argument fits kSetLevel1 and a
    // call with two fits kSetLevel2.
    r.Function("SetQualityLevel", Overloads<kSetLevel1, kSetLevel2>);
    r.Variable("names", Getter<kNames>, nullptr);
    // From here on the pointers name static data, as there is no object to read from. Unlike the
    // fog values, these are one set for the process and do not follow the current runtime.
    r.Variable("antiAliasing", Getter<&QualitySettings::antiAliasing>,
               Setter<&QualitySettings::antiAliasing>);
    r.Variable("masterTextureLimit", Getter<&QualitySettings::masterTextureLimit>,
               Setter<&QualitySettings::masterTextureLimit>);
    r.Variable("lodBias", Getter<&QualitySettings::lodBias>, Setter<&QualitySettings::lodBias>);
    r.Variable("pixelLightCount", Getter<&QualitySettings::pixelLightCount>,
               Setter<&QualitySettings::pixelLightCount>);
    r.Variable("shadowDistance", Getter<&QualitySettings::shadowDistance>,
               Setter<&QualitySettings::shadowDistance>);
    r.Variable("vSyncCount", Getter<&QualitySettings::vSyncCount>, Setter<&QualitySettings::vSyncCount>);
    r.Variable("graphicsTier", Getter<&QualitySettings::graphicsTier>,
               Setter<&QualitySettings::graphicsTier>);
    r.EndStaticLib();
}

void DebugDrawWrap(Registrar& r) {
    // A class of static members only (scripts make none).
    r.BeginClass<DebugDraw>("DebugDraw");
    // Within each of the three names no two forms share an argument count, so the count alone
    // tells them apart: four arguments to DrawLine can only mean kLine4. A new form with a count
    // already in use would break that.
    r.Function("DrawLine", Overloads<kLine2, kLine3, kLine4, kLine5>);
    r.Function("DrawRay", Overloads<kRay2, kRay3, kRay4>);
    r.Function("DrawWireSphere", Overloads<kSphere3, kSphere4>);
    r.EndClass();
}

// Registers the common base of the four effects below and has no names of its own.
void CameraEffectWrap(Registrar& r) {
    r.BeginClass<CameraEffect, Component>("CameraEffect");
    r.EndClass();
}

void BloomWrap(Registrar& r) {
    r.BeginClass<Bloom, CameraEffect>("Bloom");
    r.Variable("intensity", Getter<&Bloom::intensity>, Setter<&Bloom::intensity>);
    r.Variable("threshold", Getter<&Bloom::threshold>, Setter<&Bloom::threshold>);
    r.EndClass();
}

void PostProcessLayerWrap(Registrar& r) {
    r.BeginClass<PostProcessLayer, CameraEffect>("PostProcessLayer");
    r.EndClass();
}

void LensFlareWrap(Registrar& r) {
    r.BeginClass<LensFlare, CameraEffect>("LensFlare");
    r.Variable("brightness", Getter<&LensFlare::brightness>, Setter<&LensFlare::brightness>);
    r.EndClass();
}

void SkyboxWrap(Registrar& r) {
    r.BeginClass<Skybox, CameraEffect>("Skybox");
    // This is the effect's own material field, separate from the skybox of RenderSettings; setting
    // one does not change the other.
    r.Variable("material", Getter<&Skybox::material>, Setter<&Skybox::material>);
    r.EndClass();
}

}  // namespace engine::lua
