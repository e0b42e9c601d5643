#include "battle/BattleServices.h"

#include "battle/audio/AudioManager.h"
#include "shell/framework/ManagerFacade.h"

void InstallBattleServices() { ManagerFactories::Install("AudioMgr", ManagerFactoryOf<AudioManager>("AudioManager")); }
