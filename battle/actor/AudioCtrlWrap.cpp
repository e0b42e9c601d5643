/*
 * Offers the voice kinds to Lua as an enum and registers the voice component with its clip list,
 * both carried by one ClassOffer.
 */
#include "battle/actor/AudioCtrl.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/AudioClip.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

static void VoiceTypeWrap(engine::lua::Registrar& r) {
    // The slot number becomes the script value, so the order must follow VoiceType: "Skill1"
    // stands in slot 6, the value of SKILL_01. A name moved here would make scripts play another
    // voice.
    static const char* const kNames[kVoiceTypeCount] = {
        "None",   "Idle1",  "Idle2",  "Die",    "EvoFront", "EvoAfter", "Skill1", "Skill2",
        "Skill3", "Skill4", "Skill5", "Skill6", "Skill7",   "Skill8",   "Skill9", "Skill10",
    };
    r.BeginEnum<VoiceType>("VoiceType");
    for (int32_t i = 0; i < kVoiceTypeCount; ++i)
        r.EnumValue(kNames[i], i);
    r.EndEnum();
}

namespace {

void RegisterVoiceTypeComponents(engine::ComponentRegistry& registry) {
    registry.Register<AudioCtrl>("AudioCtrl")
        .Field(engine::fields::AssetListMember("Clips", &AudioCtrl::Clips));
}

const shell::ClassOffer kVoiceTypeOffer{"battle", "VoiceType", VoiceTypeWrap, RegisterVoiceTypeComponents};

}  // namespace
