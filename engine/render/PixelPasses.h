#pragma once
#include <functional>
#include <string>

namespace engine {

class Material;
class Texture;

// Native programs of the shader passes that change pixels (the headless raster compiles no
// shaders): a blit through a material whose shader and pass have one runs it in place of the plain
// copy. The program reads the source and the material's properties and writes every target pixel;
// source and target have the same size.
using PixelPass = std::function<void(const Texture& source, const Material& material, Texture& target)>;

// Registering a shader's pass again replaces its program.
void RegisterPixelPass(const std::string& shader, int pass, PixelPass program);
// The program of the shader's pass, or none.
const PixelPass* FindPixelPass(const std::string& shader, int pass);

}  // namespace engine
