#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Asset;

// The version of the object-tree description this layer reads; documents of another version are
// refused.
inline constexpr int kTemplateFormatVersion = 1;

// One component of a described object: a registered type name, a local id others may refer to,
// its enabled flag and its settings by field name.
struct TemplateComponent {
    std::string type;
    int id = 0;  // 0: nothing refers to it
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
};

// One described object and its children, with its local placement.
struct TemplateNode {
    std::string name;
    int id = 0;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0, 0, 0};
    Quaternion rotation = Quaternion::identity;
    Vector3 scale{1, 1, 1};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

// A parsed and checked description of an object tree, ready to be instantiated any number of
// times. The JSON form is described in docs/template-format.md.
class Template {
  public:
    // Parses a template document; none with a logged error naming the template when it is not a
    // well-formed description of this version.
    static std::optional<Template> FromJson(const std::string& name, const nlohmann::json& doc);
    // The same for a loaded template asset (a JSON asset of the template kind).
    static std::optional<Template> FromAsset(const Asset& asset);

    const std::string& Name() const { return name_; }
    const TemplateNode& Root() const { return root_; }
    size_t ObjectCount() const { return objectCount_; }

  private:
    std::string name_;
    TemplateNode root_;
    size_t objectCount_ = 0;
};

// The two document forms, checked whole (their "format" version, then every object with one
// space of local ids): a template's "root" object, a scene's "roots" array. False with *error set
// on the first fault. Templates, the scene loader and the packer all read documents through these.
bool ParseTemplateRoot(const nlohmann::json& doc, TemplateNode& root, std::string* error);
bool ParseSceneRoots(const nlohmann::json& doc, std::vector<TemplateNode>& roots, std::string* error);

// Checks a template ("root") or scene ("roots") document as the packer does: its form, and for every
// component whose type the registry knows: that the type can be made, that every setting names a
// field of the type, that reference fields hold null or {"$ref": id} with an id of the document,
// and that every plain value is one the field reads (tried on a scratch component in a scratch
// runtime), an integer one that the field can hold. Types the registry does not know are left to
// the program that registers them, unless every type is known (the packer registers the client's
// own): then they are refused with the nearest known names. False with the first fault, naming
// the object, the component and the field, in *error.
bool ValidateTemplateDocument(const nlohmann::json& doc, bool scene, std::string* error,
                              bool everyTypeKnown = false);

}  // namespace engine
