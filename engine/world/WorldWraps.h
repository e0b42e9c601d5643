#pragma once

// The script registrations of this folder's classes; the composition layer names and places them.
namespace engine::lua {

class Registrar;
void ObjectWrap(Registrar& r);
void SceneObjectWrap(Registrar& r);
void ComponentWrap(Registrar& r);
void TransformWrap(Registrar& r);
void ClockWrap(Registrar& r);
void AsyncOpWrap(Registrar& r);

}  // namespace engine::lua
