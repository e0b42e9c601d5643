#pragma once

// The script registrations of this folder's classes; the composition layer names and places them.
namespace engine::lua {

class Registrar;
void ApplicationWrap(Registrar& r);
void ScreenWrap(Registrar& r);
void RuntimePlatformWrap(Registrar& r);
void NetworkReachabilityWrap(Registrar& r);
void SystemLanguageWrap(Registrar& r);

}  // namespace engine::lua
