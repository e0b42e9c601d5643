#pragma once
#include <string>

// The script registrations of the tween runner (the tweening package's module); the composition
// layer names and places them.
namespace engine::lua {

class Registrar;
void TweenWrap(Registrar& r);           // a running tween
void TweensWrap(Registrar& r);          // the runner: defaults, kills, delayed calls, value tweens
void TweenShortcutsWrap(Registrar& r);  // static library of property tweens of transforms
void EaseWrap(Registrar& r);
void LoopTypeWrap(Registrar& r);
void SequenceWrap(Registrar& r);       // a tween chain
void CallbackTweenWrap(Registrar& r);  // the delayed task
class ScriptTypeTable;
// Offers, under module, the tween chain, the delayed task and the value and object-property
// tweens of each value type ("PropertyTween_float", "ObjectPropertyTween_ZarvoEngine_Color").
void AddTweenTypeWraps(ScriptTypeTable& types, const std::string& module);

}  // namespace engine::lua
