/*
 * Records the picked option and server from the names of their toggle objects.
 */
#include "login/panels/ServerListToggles.h"

#include "engine/base/Error.h"
#include "engine/text/Numbers.h"
#include "engine/ui/Toggle.h"
#include "engine/world/SceneObject.h"
#include "script/ui/SoundEffects.h"

void UILoginServerOption::OnServerOptionToggleClick() {
    engine::Toggle* toggle = Owner().Get<engine::Toggle>();
    if (!toggle || !toggle->IsOn()) return;
    if (auto* audio = ClientFramework::RegisteredSoundEffects())
        audio->PlaySE(ClientFramework::ISoundEffects::kClickSound);
    // Parsing goes through a local, so a failed parse leaves the recorded number as it was; an
    // object named "12" records 12. The sound has already played by then.
    int32_t id = 0;
    if (engine::TryParseInt32(Owner().GetName(), id)) serverOptionId = id;
}

void UIServerItem::OnToggleServerItemClick() {
    int32_t id = 0;
    if (!engine::TryParseInt32(Owner().GetName(), id))
        throw engine::Error("UIServerItem: the server toggle's name \"" + Owner().GetName() +
                            "\" is not a number");
    serverItemId = id;
}
