#pragma once

// The script registrations of this folder's classes; the composition layer names and places them.
namespace engine::lua {

class Registrar;
void MaterialWrap(Registrar& r);

}  // namespace engine::lua
