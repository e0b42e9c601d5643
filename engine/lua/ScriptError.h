#pragma once
#include "engine/base/Error.h"

namespace engine::lua {

// A failure raised by a script (syntax or run-time error, a refused file) as native callers see it.
// Registered functions turn it, and every other native failure, back into a script error.
class ScriptError : public engine::Error {
  public:
    explicit ScriptError(const std::string& what) : engine::Error(what) {}
};

}  // namespace engine::lua
