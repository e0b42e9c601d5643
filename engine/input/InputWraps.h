#pragma once

// The script registrations of this folder's classes; the composition layer names and places them.
namespace engine::lua {

class Registrar;
void InputWrap(Registrar& r);
void TouchWrap(Registrar& r);
void TouchPhaseWrap(Registrar& r);
void VirtualInputWrap(Registrar& r);

}  // namespace engine::lua
