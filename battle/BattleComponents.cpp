#include "battle/BattleComponents.h"

#include "battle/actor/AudioCtrl.h"
#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/audio/AudioManager.h"
#include "battle/audio/PlaySoundID.h"
#include "battle/cutscene/CutsceneComponents.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"

void RegisterBattleComponents(engine::ComponentRegistry& registry) {
    registry.Register<AudioManager>("AudioManager");
    registry.Register<PlaySoundID>("PlaySoundID").Field(engine::fields::Member("soundID", &PlaySoundID::soundID));
    RegisterCutsceneComponents(registry);
    registry.Register<ZarvoActorCtrl>("ZarvoActorCtrl");
    registry.Register<AudioCtrl>("AudioCtrl");
}
