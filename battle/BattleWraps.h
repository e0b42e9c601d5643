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
