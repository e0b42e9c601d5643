#pragma once

// The script registrations of the animation module's classes; the composition layer names and
// places them.
namespace engine::lua {

class Registrar;
void AnimationCurveWrap(Registrar& r);  // a keyframed curve: made, keyed and evaluated by scripts

}  // namespace engine::lua
