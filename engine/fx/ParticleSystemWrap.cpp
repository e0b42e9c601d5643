/*
 * Exposes the particle system, its stop behaviour enum and both effect renderers to Lua. Default
 * arguments are not part of a member function pointer's type, so each shorter call form has its
 * own lambda, grouped with the full member function in an overload set. State variables are
 * registered without setters, while settings bind to the data members directly. Each Wrap function
 * stands alone and pairs its Begin call with the matching End.
 */
#include "engine/fx/FxWraps.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

namespace {
constexpr auto kPlay0 = +[](ParticleSystem& s) { s.Play(); };
constexpr auto kStop0 = +[](ParticleSystem& s) { s.Stop(); };
// Leaves the behaviour at its default, StopEmitting, so live particles last out their lifetime.
constexpr auto kStop1 = +[](ParticleSystem& s, bool children) { s.Stop(children); };
constexpr auto kPause0 = +[](ParticleSystem& s) { s.Pause(); };
constexpr auto kClear0 = +[](ParticleSystem& s) { s.Clear(); };
// Without an argument the whole subtree is asked: one child with particles is enough for true.
constexpr auto kAlive0 = +[](ParticleSystem& s) { return s.IsAlive(); };
// Narrows the size_t count to an int for the script side.
constexpr auto kPositions = +[](TrailRenderer* t) { return static_cast<int>(t->PositionCount()); };
}  // namespace

// ZarvoEngine.ParticleSystem: playing, stopping, pausing, clearing and the state, with children by
// default.
void ParticleSystemWrap(Registrar& r) {
    r.BeginClass<ParticleSystem, Component>("ParticleSystem");
    r.Function("Play", Overloads<kPlay0, &ParticleSystem::Play>);
    // Three forms: Stop(), Stop(children) and Stop(children, behavior).
    r.Function("Stop", Overloads<kStop0, kStop1, &ParticleSystem::Stop>);
    r.Function("Pause", Overloads<kPause0, &ParticleSystem::Pause>);
    r.Function("Clear", Overloads<kClear0, &ParticleSystem::Clear>);
    r.Function("IsAlive", Overloads<kAlive0, &ParticleSystem::IsAlive>);
    // False while paused, even though the system will go on when played again; isPaused tells the
    // two cases apart.
    r.Variable("isPlaying", Getter<&ParticleSystem::IsPlaying>, nullptr);
    r.Variable("isEmitting", Getter<&ParticleSystem::IsEmitting>, nullptr);
    r.Variable("isPaused", Getter<&ParticleSystem::IsPaused>, nullptr);
    r.Variable("isStopped", Getter<&ParticleSystem::IsStopped>, nullptr);
    r.Variable("time", Getter<&ParticleSystem::Time>, nullptr);
    // Setting a member runs no other code; the new value takes effect when the simulation next
    // reads it, here when Advance compares the time with it.
    r.Variable("duration", Getter<&ParticleSystem::duration>, Setter<&ParticleSystem::duration>);
    r.Variable("loop", Getter<&ParticleSystem::loop>, Setter<&ParticleSystem::loop>);
    r.Variable("startLifetime", Getter<&ParticleSystem::startLifetime>,
               Setter<&ParticleSystem::startLifetime>);
    r.Variable("simulationSpeed", Getter<&ParticleSystem::simulationSpeed>,
               Setter<&ParticleSystem::simulationSpeed>);
    // OnCreate reads this flag, so setting it on a system already created does not start it.
    r.Variable("playOnAwake", Getter<&ParticleSystem::playOnAwake>, Setter<&ParticleSystem::playOnAwake>);
    r.EndClass();
}

void ParticleStopBehaviorWrap(Registrar& r) {
    // The script name differs from the C++ type's name; scripts depend on the string.
    r.BeginEnum<ParticleStopBehavior>("ParticleSystemStopBehavior");
    r.EnumValue("StopEmittingAndClear", static_cast<int>(ParticleStopBehavior::StopEmittingAndClear));
    r.EnumValue("StopEmitting", static_cast<int>(ParticleStopBehavior::StopEmitting));
    r.EndEnum();
}

void ParticleSystemRendererWrap(Registrar& r) {
    // No members of its own, but the registration still ties the type to its Renderer base.
    r.BeginClass<ParticleSystemRenderer, Renderer>("ParticleSystemRenderer");
    r.EndClass();
}

void TrailRendererWrap(Registrar& r) {
    r.BeginClass<TrailRenderer, Renderer>("TrailRenderer");
    r.Function("Clear", Function<&TrailRenderer::Clear>);
    r.Variable("time", Getter<&TrailRenderer::time>, Setter<&TrailRenderer::time>);
    r.Variable("emitting", Getter<&TrailRenderer::emitting>, Setter<&TrailRenderer::emitting>);
    r.Variable("positionCount", Getter<kPositions>, nullptr);
    r.EndClass();
}

}  // namespace engine::lua
