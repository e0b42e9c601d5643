/*
 * Hooks PlaySound to a control of the component's own object in OnStart, and looks the audio
 * manager up again at each click or change.
 */
#include "battle/audio/PlaySoundID.h"

#include "battle/audio/AudioManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"

void PlaySoundID::OnStart() {
    // The callbacks hold a handle, so one that fires after the component is gone does nothing.
    engine::Handle<PlaySoundID> self(this);
    if (auto* button = Owner().Get<engine::Button>()) {
        button->onClick.Add([self] {
            if (PlaySoundID* p = self.Get()) p->PlaySound();
        });
    } else if (auto* toggle = Owner().Get<engine::Toggle>()) {
        toggle->onValueChanged.Add([self](bool) {
            if (PlaySoundID* p = self.Get()) p->PlaySound();
        });
    }
}

void PlaySoundID::PlaySound() {
    auto* manager = dynamic_cast<AudioManager*>(GameFacade::Instance().LookupManager(ManagerNames::AudioMgr));
    if (manager) manager->Play(SoundType::SE, soundID);
}
