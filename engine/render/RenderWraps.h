#pragma once

// The script registrations of this folder's classes; the composition layer names and places them.
namespace engine::lua {

class Registrar;
void CameraWrap(Registrar& r);
// ZarvoEngine.Camera.CameraCallback, the delegate constructor of a callback taking a camera.
void CameraCallbackWrap(Registrar& r);
void CameraClearFlagsWrap(Registrar& r);
void RendererWrap(Registrar& r);
void MeshRendererWrap(Registrar& r);
void SkinnedMeshRendererWrap(Registrar& r);
void MeshWrap(Registrar& r);
void MeshFilterWrap(Registrar& r);
void LightWrap(Registrar& r);
void LightTypeWrap(Registrar& r);
void ProjectorWrap(Registrar& r);
void RenderSettingsWrap(Registrar& r);
void FogModeWrap(Registrar& r);
void QualitySettingsWrap(Registrar& r);
void DebugDrawWrap(Registrar& r);
void CameraEffectWrap(Registrar& r);
void BloomWrap(Registrar& r);
void PostProcessLayerWrap(Registrar& r);
void LensFlareWrap(Registrar& r);
void SkyboxWrap(Registrar& r);

}  // namespace engine::lua
