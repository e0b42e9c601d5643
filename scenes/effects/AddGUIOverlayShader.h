#pragma once
#include <memory>

#include "engine/world/Component.h"

namespace engine {
class Material;
}

// Puts one shared overlay material on every UI text, image and raw image below its object, once
// before its first frame; elements added later keep theirs, and nothing is undone when it goes.
class AddGUIOverlayShader : public engine::Component {
  public:
    static constexpr const char* kMaterialPath = "Material/MatOverlay";

    // When set, elements whose current material's name contains "DefaultGray" keep it.
    bool NoChangeGray = false;

    // The shared overlay material of the built-in resources, loaded on first use and again on each
    // read while it is missing (each failed load logs an error); none while it is missing.
    static std::shared_ptr<engine::Material> MatOverlay();

    void OnCreate() override;
    // Texts first, then images, then raw images, inactive ones included.
    void OnStart() override;

    // Forgets the loaded material (tests; a changed package).
    static void ResetClassState();

  private:
    static std::shared_ptr<engine::Material> s_MatOverlay;
};
