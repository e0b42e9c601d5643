/*
 * Exposes the audio manager and the sound channel enum to Lua and registers the two audio
 * components with the engine. The class offers at the end hand the wrap functions and the
 * component registration to the shell as static objects, so nothing here calls them directly.
 * Script calls reach the manager through its registered members or through the small adapters
 * above them.
 */
#include <functional>

#include "battle/audio/AudioManager.h"
#include "battle/audio/PlaySoundID.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace audio_manager_wrap {
// Play is overloaded, so the lambda picks the form that takes a table id; the unary plus turns it
// into a plain function pointer that Function can take as a template argument.
constexpr auto kPlay = +[](AudioManager& m, SoundType type, int32_t id) { return m.Play(type, id); };
constexpr auto kFade = +[](AudioManager& m, float rate, bool useFadeIn, std::function<void()> onFinish) {
    m.FadeBGMTo(rate, useFadeIn, std::move(onFinish));
};
}  // namespace audio_manager_wrap

static void AudioManagerWrap(Registrar& r) {
    using namespace audio_manager_wrap;
    r.BeginClass<AudioManager, Manager>("AudioManager");
    r.Function("SetBgmVolume", Function<&AudioManager::SetBgmVolume>);
    r.Function("SetSEVolume", Function<&AudioManager::SetSEVolume>);
    r.Function("Init", Function<&AudioManager::Init>);
    r.Function("StopBGM", Function<&AudioManager::StopBGM>);
    r.Function("Play", Function<kPlay>);
    r.Function("Stop", Function<&AudioManager::Stop>);
    r.Function("Clear", Function<&AudioManager::Clear>);
    r.Function("FadeBGMTo", Function<kFade>);
    r.Variable("CameraModuleMode", Getter<&AudioManager::CameraModuleMode>,
               Setter<&AudioManager::CameraModuleMode>);
    // With no setter here, scripts change this volume through SetBgmVolume.
    r.Variable("BgmVolume", Getter<&AudioManager::GetBgmVolume>, nullptr);
    r.Variable("SEVolume", Getter<&AudioManager::GetSEVolume>, nullptr);
    r.Variable("SkillVolume", Getter<&AudioManager::SkillVolume>, Setter<&AudioManager::SkillVolume>);
    r.EndClass();
}

static void SoundTypeWrap(Registrar& r) {
    using namespace audio_manager_wrap;
    r.BeginEnum<SoundType>("SoundType");
    // The numbers repeat the values of SoundType and must change with them.
    r.EnumValue("BGM", 0);
    r.EnumValue("SE", 1);
    r.EnumValue("Skill", 2);
    r.EndEnum();
}

namespace {

void RegisterAudioManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<AudioManager>("AudioManager");
    registry.Register<PlaySoundID>("PlaySoundID")
        .Field(engine::fields::Member("soundID", &PlaySoundID::soundID));
}

const shell::ClassOffer kAudioManagerOffer{"battle", "AudioManager", AudioManagerWrap,
                                           RegisterAudioManagerComponents};
const shell::ClassOffer kSoundTypeOffer{"battle", "SoundType", SoundTypeWrap, nullptr};

}  // namespace
