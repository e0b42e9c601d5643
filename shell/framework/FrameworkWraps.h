#pragma once
namespace engine::lua {
class Registrar;
}

// The script surfaces of the framework's bases (BaseWrap.cpp).
void BaseWrap(engine::lua::Registrar& r);
void ManagerWrap(engine::lua::Registrar& r);
void ViewWrap(engine::lua::Registrar& r);
