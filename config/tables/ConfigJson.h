#pragma once
#include <nlohmann/json.hpp>

// A JSON value as the configuration code keeps it: member order as in the file, 64-bit integers
// exact, numbers with a fraction or an exponent as doubles.
using ConfigJson = nlohmann::ordered_json;
