/*
 * Exposes audio clips to scripts as a class whose variables are given getters alone, so scripts
 * read a clip's shape but get no access to its sample data.
 */
#include <vector>

#include "engine/assets/AssetWraps.h"
#include "engine/assets/AudioClip.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

// ZarvoEngine.AudioClip: a loaded sound's length and format.
namespace {
// Counts frames, not floats: 88200 floats on 2 channels read as 44100. The plus sign turns the
// lambda into a function pointer, the form Getter is given here.
constexpr auto kSamples = +[](AudioClip* c) { return static_cast<int>(c->Frames()); };
}  // namespace

void AudioClipWrap(Registrar& r) {
    r.BeginClass<AudioClip, Object>("AudioClip");
    r.Variable("name", Getter<&AudioClip::GetName>, nullptr);
    r.Variable("length", Getter<&AudioClip::Length>, nullptr);
    r.Variable("channels", Getter<&AudioClip::Channels>, nullptr);
    r.Variable("frequency", Getter<&AudioClip::Frequency>, nullptr);
    r.Variable("samples", Getter<kSamples>, nullptr);
    r.EndClass();
}

}  // namespace engine::lua
