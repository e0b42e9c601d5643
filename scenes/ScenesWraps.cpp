#include "scenes/ScenesWraps.h"

#include "engine/lua/ScriptTypes.h"

void AddScenesWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("BlurShotManager", BlurShotManagerWrap);
    types.Add("ShadowProjector", ShadowProjectorWrap);
    types.Add("ShadowProjectorModule", ShadowProjectorModuleWrap);
    types.Add("ShowCharacterModel", ShowCharacterModelWrap);
    types.Add("ShowUIModelBase", ShowUIModelBaseWrap);
    types.Add("SceneDollBase", SceneDollBaseWrap);
    types.Add("BubbleInfo", BubbleInfoWrap);
    types.Add("PlayerMoveController", PlayerMoveControllerWrap);
    types.Add("HeadLookCameraConfig", HeadLookCameraConfigWrap);
    types.Add("HeadLookCameraConfigObj", HeadLookCameraConfigObjWrap);
    types.Add("GameTownShaderControl", GameTownShaderControlWrap);
    types.Add("SceneSchedulerNative", SceneSchedulerNativeWrap);
    types.Add("SceneCharCtrl", SceneCharCtrlWrap);
    types.Add("UIIsleCtrl", UIIsleCtrlWrap);
    types.Add("RuvuDeRadirevaSceneControl", RuvuDeRadirevaSceneControlWrap);
    types.Add("MapCameraCtrl", MapCameraCtrlWrap);
    types.Add("GenericMapSceneCtrl", GenericMapSceneCtrlWrap);
}
