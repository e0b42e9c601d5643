#pragma once
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// The bytes of an input kept in tests/fixtures/bad-input/ (its README says what each broke).
inline std::string BadInput(const std::string& name) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/tests/fixtures/bad-input/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("no fixture " + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// JSON text of `depth` nested arrays around `inner`.
inline std::string NestedArrays(size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}
