#pragma once
#include <nlohmann/json.hpp>

#include "engine/world/ComponentRegistry.h"

namespace engine {

// A number for an integer field: set, or refused when the field cannot hold it: 1e10 for a 32-bit
// field, 1e30 for a 64-bit one, -1 for an unsigned one (converting them would be undefined), and a
// fraction such as 4.5, which no integer holds (4.0 is the whole number 4). NotAnInteger when the
// field is no integer field or the value no number (the field's own reader decides then).
// Instantiation and the packer's check read integers through this one rule.
enum class IntegerSetting { NotAnInteger, Set, CannotHold };
IntegerSetting SetIntegerField(const ComponentField& field, Component& c, const nlohmann::json& value);

}  // namespace engine
