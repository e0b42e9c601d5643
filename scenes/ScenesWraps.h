#pragma once
namespace engine::lua {
class Registrar;
class ScriptTypeTable;
}  // namespace engine::lua

// The script registrations of the scenes and their render effects.
void AddScenesWraps(engine::lua::ScriptTypeTable& types);

void BlurShotManagerWrap(engine::lua::Registrar& r);
void ShadowProjectorWrap(engine::lua::Registrar& r);
void ShadowProjectorModuleWrap(engine::lua::Registrar& r);
void SceneSchedulerNativeWrap(engine::lua::Registrar& r);
void SceneCharCtrlWrap(engine::lua::Registrar& r);
void UIIsleCtrlWrap(engine::lua::Registrar& r);
void RuvuDeRadirevaSceneControlWrap(engine::lua::Registrar& r);
void MapCameraCtrlWrap(engine::lua::Registrar& r);
void GenericMapSceneCtrlWrap(engine::lua::Registrar& r);
void ShowCharacterModelWrap(engine::lua::Registrar& r);
void ShowUIModelBaseWrap(engine::lua::Registrar& r);
void SceneDollBaseWrap(engine::lua::Registrar& r);
void BubbleInfoWrap(engine::lua::Registrar& r);
void PlayerMoveControllerWrap(engine::lua::Registrar& r);
void HeadLookCameraConfigWrap(engine::lua::Registrar& r);
void HeadLookCameraConfigObjWrap(engine::lua::Registrar& r);
void GameTownShaderControlWrap(engine::lua::Registrar& r);
