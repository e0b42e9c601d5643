/*
 * Looks the audio manager up anew on each call; the dynamic_cast turns a missing manager or one of
 * another type into null.
 */
#include "script/ui/SoundEffects.h"

#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"

namespace ClientFramework {

ISoundEffects* RegisteredSoundEffects() {
    return dynamic_cast<ISoundEffects*>(GameFacade::Instance().LookupManager(ManagerNames::AudioMgr));
}

}  // namespace ClientFramework
