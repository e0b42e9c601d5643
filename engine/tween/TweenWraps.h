#pragma once

// The script registrations of the tween runner (the tweening package's module); the composition
// layer names and places them.
namespace engine::lua {

class Registrar;
void TweenWrap(Registrar& r);        // a running tween
void TweensWrap(Registrar& r);       // the runner: defaults, kills, delayed calls, value tweens
void TweenShortcutsWrap(Registrar& r);  // static library of property tweens of transforms
void EaseWrap(Registrar& r);
void LoopTypeWrap(Registrar& r);

}  // namespace engine::lua
