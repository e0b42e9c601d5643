#pragma once

// The script registrations of this folder's classes; the composition layer names and places them.
namespace engine::lua {

class Registrar;
void ParticleSystemWrap(Registrar& r);
void ParticleStopBehaviorWrap(Registrar& r);
void ParticleSystemRendererWrap(Registrar& r);
void TrailRendererWrap(Registrar& r);

}  // namespace engine::lua
