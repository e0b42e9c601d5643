/*
 * Registers SoundID as a component with its soundID number as a field, and offers that
 * registration to the shell.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/files/SoundID.h"

namespace sound_id_fields {

void RegisterSoundIDComponents(engine::ComponentRegistry& registry) {
    registry.Register<SoundID>("SoundID").Field("soundID", &SoundID::soundID);
}

const shell::ClassOffer kSoundIDOffer{"shell", nullptr, RegisterSoundIDComponents};

}  // namespace sound_id_fields
