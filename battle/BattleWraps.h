#pragma once

namespace engine::lua {
class Registrar;
class ScriptTypeTable;
}  // namespace engine::lua

// The script classes of the battle, actor and cut-scene library, offered by qualified name.
void AddBattleWraps(engine::lua::ScriptTypeTable& types);

void AudioManagerWrap(engine::lua::Registrar& r);
void SoundTypeWrap(engine::lua::Registrar& r);
void ZarvoCmtTimeLineCtrlWrap(engine::lua::Registrar& r);
void PlayTimeLineModeWrap(engine::lua::Registrar& r);
void CameraAnimModeWrap(engine::lua::Registrar& r);

// Each class's registration routine, defined in the file named beside it.
void AnimationCtrlWrap(engine::lua::Registrar& r);         // battle/actor/AnimationCtrlWrap.cpp
void AnimTypeWrap(engine::lua::Registrar& r);              // battle/actor/AnimationCtrlWrap.cpp
void VoiceTypeWrap(engine::lua::Registrar& r);             // battle/actor/AudioCtrlWrap.cpp
void ZarvoActorCtrlWrap(engine::lua::Registrar& r);        // battle/actor/ZarvoActorCtrlWrap.cpp
void RootTypeWrap(engine::lua::Registrar& r);              // battle/actor/ZarvoActorCtrlWrap.cpp
void ZarvoBattleEngineWrap(engine::lua::Registrar& r);     // battle/core/ZarvoBattleEngineWrap.cpp
void ZarvoBattleVersionWrap(engine::lua::Registrar& r);    // battle/core/ZarvoBattleEngineWrap.cpp
void ZarvoBattleFormationWrap(engine::lua::Registrar& r);  // battle/core/ZarvoBattleEngineWrap.cpp
void DialogueMgrWrap(engine::lua::Registrar& r);           // battle/dialogue/DialogueWrap.cpp
void DStepInfoWrap(engine::lua::Registrar& r);             // battle/dialogue/DialogueWrap.cpp
void DialogueActionWrap(engine::lua::Registrar& r);        // battle/dialogue/DialogueWrap.cpp
// The delegate constructors of the battle's pause and stop signals (battle/core/ZarvoBattleEngineWrap.cpp).
void AddBattleEngineDelegateWraps(engine::lua::ScriptTypeTable& types);
