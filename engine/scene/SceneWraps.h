#pragma once

// The script registrations of this folder's classes; the composition layer names and places them.
namespace engine::lua {

class Registrar;
// ZarvoEngine.SceneManagement: a loaded scene, and the scene manager's loads and look-ups.
void SceneWrap(Registrar& r);
void SceneManagerWrap(Registrar& r);

}  // namespace engine::lua
